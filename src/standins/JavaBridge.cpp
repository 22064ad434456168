/*
 * Forwards the calls of JavaObject and JavaClass to whichever JavaRuntime is installed, looking it
 * up anew each time. An object carries just an integer handle, which has meaning only within the
 * runtime that gave it out.
 */
#include "standins/JavaBridge.hpp"
#include "standins/DesktopJava.hpp"

namespace plv {

namespace {
// The local static is built on first use, so bridge calls made while other globals are being
// constructed find it ready.
std::unique_ptr<JavaRuntime> &installed() {
  static std::unique_ptr<JavaRuntime> runtime;
  return runtime;
}

JavaObject asObject(const JavaValue &v) { return JavaObject(v.isObject() ? v.object : 0); }
} // namespace

// A null object is passed on as Kind::Null, never as an object with handle 0.
JavaValue::JavaValue(const JavaObject &o)
    : kind(o ? Kind::Object : Kind::Null), object(o.handle()) {}

JavaValue JavaObject::Call(const std::string &method, const JavaArgs &args) const {
  return JavaBridge::runtime().call(handle_, method, args);
}

JavaObject JavaObject::CallObject(const std::string &method, const JavaArgs &args) const {
  return asObject(Call(method, args));
}

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
  JavaBridge::runtime().findClass(name_);
}

JavaObject JavaClass::New(const JavaArgs &args) const {
  return JavaObject(JavaBridge::runtime().newObject(name_, args));
}

JavaValue JavaClass::CallStatic(const std::string &method, const JavaArgs &args) const {
  return JavaBridge::runtime().callStatic(name_, method, args);
}

JavaObject JavaClass::CallStaticObject(const std::string &method, const JavaArgs &args) const {
  return asObject(CallStatic(method, args));
}

std::string JavaClass::GetStaticString(const std::string &field) const {
  JavaValue v = JavaBridge::runtime().getStatic(name_, field);
  return v.kind == JavaValue::Kind::String ? v.text : std::string();
}

JavaObject JavaClass::GetStaticObject(const std::string &field) const {
  return asObject(JavaBridge::runtime().getStatic(name_, field));
}

JavaObject JavaBridge::currentActivity() {
  return JavaClass(kPlayerClass).GetStaticObject("currentActivity");
}

JavaRuntime &JavaBridge::runtime() {
  auto &r = installed();
  if (!r)
    r = std::make_unique<DesktopJava>();
  return *r;
}

void JavaBridge::use(std::unique_ptr<JavaRuntime> runtime) { installed() = std::move(runtime); }

void JavaBridge::reset() { installed().reset(); }

} // namespace plv
