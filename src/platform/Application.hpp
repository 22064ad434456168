// Application: device language, quitting, outside addresses, folders, frame rate.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plv {

class Application {
public:
  // Two-letter code: from --lang, else the process locale (LC_ALL, LC_MESSAGES, LANG),
  // else "en".
  static std::string systemLanguage();
  static void setLanguage(std::string code) {
    language_ = std::move(code);
    ++languageSet_;
  }
  // Moves on whenever --lang's code is set or reset, so a language worked out from it can be
  // kept until then.
  static unsigned languageSetCount() { return languageSet_; }
  static std::string languageFromLocale();

  static void Quit() { quit_ = true; }
  static bool quitRequested() { return quit_; }
  // False where the game cannot close itself (a page cannot close its tab): leaving then
  // means going back to the home scene.
  static inline bool canQuit = true;

  // Opens an http or https address with the system's opener, handed over as one argument
  // and never through a shell. Anything else is refused (false).
  static bool OpenURL(const std::string &url);
  static bool isWebAddress(const std::string &url);
  // Where addresses go; the desktop runs xdg-open, tests record them.
  static inline std::function<void(const std::string &)> urlOpener;
  // False when the last address handed to the system's opener could not be passed on (no
  // xdg-open on the machine, say).
  static inline bool lastOpenWorked = true;
  // Sends addresses to the desktop's opener: xdg-open with the address as its one argument.
  static void useSystemOpener();
  static const std::vector<std::string> &openedUrls() { return opened_; }

  static std::string persistentDataPath() { return dataPath_; }
  static void setPersistentDataPath(std::string p) { dataPath_ = std::move(p); }
  // Default data folder: $XDG_DATA_HOME/plovrantis, else ~/.local/share/plovrantis.
  static std::string defaultDataPath();
  static inline bool isEditor = false;
  static inline int targetFrameRate = 60;

  static void reset();

private:
  static inline std::string language_;
  static inline unsigned languageSet_ = 0;
  static inline bool quit_ = false;
  static inline std::string dataPath_ = ".";
  static inline std::vector<std::string> opened_;
};

// Runs a program with arguments, no shell, without waiting for it (desktop only); the child
// is reaped when it ends, so none is left behind as a zombie.
bool SpawnDetached(const std::vector<std::string> &argv);

} // namespace plv
