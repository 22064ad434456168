// DesktopJava: the Java runtime's stand-in where there is none.
//
// It writes down every call in order (for tests and for a look at what a phone would be
// asked) and plays the few Android classes the game uses: an intent keeps its action, type
// and extras, a chooser wraps an intent, the activity starts it. Starting a share does what
// a desktop can: the message and the picture's path go to the clipboard (when a backend
// installed one), a notice on screen says where the picture is, and the game loses the
// focus and gets it back a moment later, as around a phone's share sheet.
#pragma once

#include "platform/Clipboard.hpp"
#include "standins/JavaBridge.hpp"

#include <functional>
#include <string>
#include <vector>

namespace plv {

class DesktopJava : public JavaRuntime {
public:
  struct Share {
    std::string subject, message, picture; // picture: a file path
  };

  // The backend's clipboard (platform/Clipboard.hpp), by its name here.
  static inline std::function<void(const std::string &)> &clipboard = Clipboard::write;
  // Seconds between losing the focus to the share and getting it back.
  static constexpr float kChooserSeconds = 0.4f;

  // The stand-in in use, or null when another runtime is installed.
  static DesktopJava *current();
  // Every call so far, one line each, for instance `#1.setType("image/png")`.
  const std::vector<std::string> &calls() const { return calls_; }
  const std::vector<Share> &shares() const { return shares_; }

  void findClass(const std::string &name) override;
  int newObject(const std::string &className, const JavaArgs &args) override;
  JavaValue call(int object, const std::string &method, const JavaArgs &args) override;
  JavaValue callStatic(const std::string &className, const std::string &method,
                       const JavaArgs &args) override;
  JavaValue getStatic(const std::string &className, const std::string &field) override;

private:
  struct Thing {
    std::string className;
    std::string action, type, text; // text: a uri's address, a chooser's title
    std::vector<std::pair<std::string, JavaValue>> extras;
    int target = 0; // the intent a chooser wraps
  };
  int make(std::string className);
  Thing *thing(int handle);
  const JavaValue *extra(const Thing &intent, const std::string &key) const;
  void startActivity(int intent);
  std::string show(const JavaValue &v) const;
  std::string show(const JavaArgs &args) const;

  std::vector<Thing> things_; // handle k is things_[k - 1]
  int activity_ = 0;
  std::vector<std::string> calls_;
  std::vector<Share> shares_;
};

} // namespace plv
