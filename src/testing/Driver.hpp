// Driver: the headless test driver every game test uses.
//
//   Driver game;                     // fresh engine, settings in a temporary folder
//   game.prefs().setInt("level", 3); // seed the store before the scene starts
//   game.load("Levels");
//   game.seconds(5);                 // fixed 1/60 s frames
//   game.tap("7");                   // press and release on the object named 7
#pragma once

#include "platform/Engine.hpp"
#include "platform/Input.hpp"

#include <string>
#include <vector>

namespace plv {

class Driver {
public:
  // `contentDir` empty: the game's own content folder; `lang` is the run's --lang (empty:
  // none, so the stored choice or the locale decides).
  explicit Driver(std::string contentDir = {}, std::string lang = "en");
  ~Driver();
  Driver(const Driver &) = delete;
  Driver &operator=(const Driver &) = delete;

  // Scenes and time ------------------------------------------------------------------------
  void load(const std::string &scene);
  void step(int frames = 1, float frameTime = 1.0f / 60.0f);
  // Steps whole frames until `s` seconds of frame time have passed.
  void seconds(float s, float frameTime = 1.0f / 60.0f);
  // Steps until the condition holds (false after `limit` frames).
  template <class F> bool stepUntil(F &&condition, int limit = 6000) {
    for (int i = 0; i < limit; ++i) {
      if (condition())
        return true;
      step();
    }
    return condition();
  }

  // Input ----------------------------------------------------------------------------------
  // Press and release on the active object of that name (a button's centre, or a
  // collider's position), in one frame. False when there is no such object.
  bool tap(const std::string &name);
  bool tapAt(Vec3 world);
  bool press(const std::string &name); // press only; the release comes with release()
  void release();
  void pressAt(Vec2 screen) { Input::press(screen); }
  void releaseAt(Vec2 screen) { Input::release(screen); }
  void moveTo(Vec2 screen) { Input::move(screen); }
  void touches(int extraFingers) { Input::setExtraTouches(extraFingers); }
  void key(KeyCode k);
  void language(const std::string &code) { Application::setLanguage(code); }
  Vec2 screenPointOf(GameObject *o) const;

  // Looking --------------------------------------------------------------------------------
  GameObject *object(const std::string &name) const { return GameObject::Find(name); }
  // Any object of that name, shown or hidden.
  GameObject *anyObject(const std::string &name) const;
  // The text that object's Text shows, or "<none>" when it has none.
  std::string textOf(const std::string &name) const;
  template <class T> T *find() const { return FindObjectOfType<T>(); }
  std::vector<GameObject *> tagged(const std::string &tag) const {
    return GameObject::FindGameObjectsWithTag(tag);
  }
  bool shown(const std::string &name) const;
  const std::vector<std::string> &trace() const { return Trace::lines(); }
  // Lines of the trace without their "frame <n> " prefix.
  std::vector<std::string> events() const;
  int logged(const std::string &text) const { return Debug::count(text); }

  // The settings store, a real one in the temporary data folder.
  SettingsStore &prefs() { return PlayerPrefs::store(); }
  const std::string &dataDir() const { return dataDir_; }
  // Reopens the store, as a new process would.
  void reopenStore();
  // Starts afresh as a new process would, with the same content and data folder and this
  // --lang (empty: none). Load a scene after it.
  void restart(const std::string &lang);

private:
  void prepare(const std::string &lang);
  std::string dataDir_, contentDir_;
  Vec2 pressedAt_{};
};

} // namespace plv
