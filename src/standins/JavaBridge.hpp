// JavaBridge: calls into the phone's Java runtime by class, method and field name.
//
//   JavaClass intents("android.content.Intent");
//   JavaObject intent = intents.New();
//   intent.Call("setAction", {intents.GetStaticString("ACTION_SEND")});
//   JavaBridge::currentActivity().Call("startActivity", {intent});
//
// Where there is no Java runtime (the desktop, the browser, tests) a stand-in answers:
// see DesktopJava.hpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace plv {

class JavaObject;

// An argument or a result: nothing, a string or an object.
struct JavaValue {
  enum class Kind { Null, String, Object };
  Kind kind = Kind::Null;
  std::string text;
  int object = 0; // the object's handle, for Kind::Object

  JavaValue() = default;
  JavaValue(const char *s) : kind(Kind::String), text(s) {}
  JavaValue(std::string s) : kind(Kind::String), text(std::move(s)) {}
  JavaValue(const JavaObject &o);
  bool isObject() const { return kind == Kind::Object && object != 0; }
};

using JavaArgs = std::vector<JavaValue>;

// An object of the Java side, by handle; the default one is null.
class JavaObject {
public:
  JavaObject() = default;
  explicit JavaObject(int handle) : handle_(handle) {}
  int handle() const { return handle_; }
  explicit operator bool() const { return handle_ != 0; }
  // An instance method; its result may be nothing.
  JavaValue Call(const std::string &method, const JavaArgs &args = {}) const;
  // An instance method whose result is an object (null when it is not one).
  JavaObject CallObject(const std::string &method, const JavaArgs &args = {}) const;

private:
  int handle_ = 0;
};

// A class by its full name.
class JavaClass {
public:
  explicit JavaClass(std::string name);
  const std::string &name() const { return name_; }
  // A new object of this class.
  JavaObject New(const JavaArgs &args = {}) const;
  JavaValue CallStatic(const std::string &method, const JavaArgs &args = {}) const;
  JavaObject CallStaticObject(const std::string &method, const JavaArgs &args = {}) const;
  std::string GetStaticString(const std::string &field) const;
  JavaObject GetStaticObject(const std::string &field) const;

private:
  std::string name_;
};

// What answers the calls: the phone's runtime, or a stand-in.
class JavaRuntime {
public:
  virtual ~JavaRuntime() = default;
  virtual void findClass(const std::string &name) = 0;
  virtual int newObject(const std::string &className, const JavaArgs &args) = 0;
  virtual JavaValue call(int object, const std::string &method, const JavaArgs &args) = 0;
  virtual JavaValue callStatic(const std::string &className, const std::string &method,
                               const JavaArgs &args) = 0;
  virtual JavaValue getStatic(const std::string &className, const std::string &field) = 0;
};

class JavaBridge {
public:
  // The engine's player class; its static field "currentActivity" is the running activity.
  static constexpr const char *kPlayerClass = "org.plovrantis.engine.PlayerActivity";
  static JavaObject currentActivity();

  // The runtime in use: the desktop stand-in unless another was installed.
  static JavaRuntime &runtime();
  static void use(std::unique_ptr<JavaRuntime> runtime);
  // A fresh stand-in (tests, a new run).
  static void reset();
};

} // namespace plv
