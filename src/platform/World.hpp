// World: the engine's scene graph and frame loop.
//
// One frame runs, in order:
//   input, pending Starts, fixed steps (0.02 s of scaled time each), pointer events on
//   widgets and colliders, advert events (AdsNetwork::pump), pending Starts, Update, task
//   resumes, delayed calls, tweens, LateUpdate, draw, end of frame (end-of-frame waits,
//   deferred destroys, panels shown or hidden, scene switch).
//
// Objects are owned here; behaviours reach them through Refs and the free functions below.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/PanelWatch.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace plv {

// An object template: what Instantiate clones.
struct Prefab {
  std::string name;
  std::function<void(GameObject &)> build;
  Vec3 localScale{1, 1, 1};
  explicit operator bool() const { return static_cast<bool>(build); }
};

// A scene load in the background; isDone once the new scene has replaced the old one.
struct AsyncOperation {
  bool isDone = false;
};

class World {
public:
  static World &get();
  // Destroys every object and forgets every queue: a fresh engine for a new run or test.
  static void reset();

  // Objects ------------------------------------------------------------------------------
  GameObject *create(std::string name, GameObject *parent = nullptr);
  GameObject *instantiate(const Prefab &prefab, Vec3 position, Quat rotation, GameObject *parent);
  void destroy(GameObject *object, float delay = 0);
  void destroy(Component *component);
  void keep(GameObject *object);
  // Every live object in creation order (tests and the built-in player read this).
  const std::vector<std::unique_ptr<GameObject>> &objects() const { return objects_; }
  // How many times the engine has gone through every object (a find by name or tag, a
  // destroy, a type's first list, a scene switch): what a frame at rest must not do.
  uint64_t walksOfEveryObject() const { return walks_; }
  void walkedEveryObject() { ++walks_; }

  // Lifecycle of objects created while building: Awake/OnEnable wait for endBuild.
  void beginBuild() { ++building_; }
  void endBuild();
  void activated(GameObject *object, bool nowActive);
  void componentAdded(GameObject *object, Component *component);

  // Scheduling ---------------------------------------------------------------------------
  void startTask(Behaviour *owner, std::string name, Task task);
  void stopTasks(Behaviour *owner, std::string_view name = {});
  void invoke(Behaviour *owner, std::string name, float delay);
  void cancelInvokes(Behaviour *owner);
  bool isInvoking(const Behaviour *owner, std::string_view name) const;
  // Runs fn every frame of scaled time until it returns false or its owner is gone.
  void addTicker(GameObject *owner, std::function<bool(float dt)> fn);

  // Scenes -------------------------------------------------------------------------------
  using SceneBuilder = std::function<void()>;
  void addScene(const std::string &name, SceneBuilder builder);
  bool hasScene(const std::string &name) const;
  void loadScene(const std::string &name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string &name);
  const std::string &sceneName() const { return scene_; }
  // Builds a scene at once (start-up and tests).
  void loadSceneNow(const std::string &name);

  // Frame --------------------------------------------------------------------------------
  void frame(float unscaledDelta);
  std::function<void()> onDraw;
  std::function<void()> onEndOfFrame;
  // Called each frame right after the pointer events, before Update: where the game's outside
  // services deliver what they queued. Installed once at start-up; kept across reset, as the
  // scenes are.
  void setServicePump(std::function<void()> pump) { servicePump_ = std::move(pump); }
  void broadcastQuit();
  void broadcastFocus(bool focus);
  // Panels and cards whose coming and going the trace tells ("show"/"hide").
  PanelWatch &panels() { return panels_; }

  // A listed component as the type it was listed for: a component type directly, an
  // interface a component carries (not a Component itself) through its cross-cast.
  template <class T> static T *as(Component *c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T *>(c);
    else
      return dynamic_cast<T *>(c);
  }
  // Components of one type (and its subtypes) on live objects, in the order of the objects'
  // creation and then of the components' attaching: the order a walk over every object
  // would meet them. Each list is kept as components come and go, from the first time its
  // type is asked for, so a frame never walks every object to find a few.
  template <class T> const std::vector<Component *> &componentsOfType() const {
    static const size_t slot = typeSlot(&isA<T>);
    return listAt(slot).items;
  }
  // Calls fn(T *) on each enabled-or-not component of type T on an active object that is not
  // on its way out, in order; with firstOnly, only the first one of each object (as
  // GetComponent would find it).
  template <class T, class F> void eachOfType(F &&fn, bool firstOnly = false) const {
    const GameObject *last = nullptr;
    const std::vector<Component *> &list = componentsOfType<T>();
    for (size_t i = 0; i < list.size(); ++i) { // by index: fn may attach a component
      Component *c = list[i];
      GameObject *o = c->gameObject();
      if (c->destroyPending() || o->destroyPending() || !o->activeInHierarchy())
        continue;
      if (firstOnly && o == last)
        continue;
      last = o;
      fn(as<T>(c));
    }
  }
  // The first of behavioursOfType, without gathering the rest.
  template <class T> T *firstBehaviourOfType() const {
    for (Component *c : componentsOfType<T>()) {
      GameObject *o = c->gameObject();
      if (!c->destroyPending() && !o->destroyPending() && o->activeInHierarchy())
        return as<T>(c);
    }
    return nullptr;
  }
  template <class T> std::vector<T *> behavioursOfType() const {
    std::vector<T *> out;
    eachOfType<T>([&](T *t) { out.push_back(t); });
    return out;
  }

private:
  struct Routine {
    Ref<Behaviour> owner;
    std::string name;
    Task::Handle handle;
    bool dead = false;
  };
  struct Call {
    Ref<Behaviour> owner;
    std::string name;
    double dueAt;
    long long frame;
  };
  struct Ticker {
    Ref<GameObject> owner;
    std::shared_ptr<std::function<bool(float)>> fn; // shared: a tick may add tickers
  };
  struct TimedDestroy {
    Ref<GameObject> object;
    double dueAt;
  };

  void awaken(GameObject *object);
  void enableTree(GameObject *object);
  void disableTree(GameObject *object);
  void runStarts();
  void runFixedSteps();
  void resumeTasks(bool endOfFrame);
  void runInvokes();
  void runTickers();
  void flushDestroys();
  void destroyNow(GameObject *object);
  void retire(Behaviour *b);
  void sweepRoutines();
  void switchScene();
  template <class F> void eachBehaviour(F &&f) { eachBehaviourIn(behaviourList(), f); }

  struct ComponentList {
    bool (*matches)(Component *);
    std::vector<Component *> items;
    uint64_t changes = 0; // counts insertions and removals, for a walk that calls out
  };
  template <class T> static bool isA(Component *c) { return dynamic_cast<T *>(c) != nullptr; }
  static size_t typeSlot(bool (*matches)(Component *));
  ComponentList &listAt(size_t slot) const;
  void listAdd(Component *c);
  template <class P> void listRemove(P &&gone);
  ComponentList &behaviourList();
  // The behaviours whose type overrides that hook.
  ComponentList &hookList(unsigned hook);
  template <class F> void eachBehaviourIn(ComponentList &list, F &&f);
  // Whether a walk calls `b` now: awoken, enabled, on an active object, neither on its way out.
  static bool callable(const Behaviour *b);

  std::vector<std::unique_ptr<GameObject>> objects_;
  mutable uint64_t walks_ = 0;
  std::vector<Ref<GameObject>> builtWhileBuilding_;
  std::vector<Ref<GameObject>> toDestroy_;
  std::vector<Ref<Component>> componentsToDestroy_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Routine> routines_;
  std::vector<Call> calls_;
  std::vector<Ticker> tickers_;
  std::vector<Ref<Behaviour>> unstarted_; // awoken, and perhaps not started yet
  std::vector<std::pair<std::string, SceneBuilder>> scenes_;
  std::function<void()> servicePump_;
  std::string scene_;
  std::string pendingScene_;
  std::shared_ptr<AsyncOperation> pendingOp_;
  long long pendingAt_ = 0;
  int building_ = 0;
  double fixedAccumulator_ = 0;
  PanelWatch panels_;
  mutable std::vector<std::unique_ptr<ComponentList>> lists_; // by type slot, made when asked
  uint64_t objectsMade_ = 0;
  uint64_t componentsAttached_ = 0;
};

// The engine's free functions, as behaviours call them --------------------------------------

GameObject *Instantiate(const Prefab &prefab);
GameObject *Instantiate(const Prefab &prefab, Vec3 position, Quat rotation = {});
void Destroy(GameObject *object, float delay = 0);
void Destroy(Component *component);
void DontDestroyOnLoad(GameObject *object);

// The one active instance of a type, or null.
template <class T> T *FindObjectOfType() { return World::get().firstBehaviourOfType<T>(); }
template <class T> std::vector<T *> FindObjectsOfType() {
  return World::get().behavioursOfType<T>();
}

namespace SceneManager {
void LoadScene(const std::string &name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string &name);
} // namespace SceneManager

} // namespace plv
