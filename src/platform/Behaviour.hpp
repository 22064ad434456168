// Behaviour: a component that the engine notifies.
//
// Lifecycle, in the order the engine runs it:
//   Awake      once, when the object is first active in the hierarchy (creation or activation)
//   OnEnable   on every activation, right after Awake the first time
//   Start      once, before the first Update (and the first FixedUpdate)
//   Update / FixedUpdate / LateUpdate
//   OnDisable  on every deactivation, and before OnDestroy
//   OnDestroy  once, at the end of the frame in which Destroy was asked
//
// Operations are exposed by name (expose) for delayed calls and for the scenes' buttons.
#pragma once

#include "platform/Component.hpp"
#include "platform/Task.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plv {

class Behaviour : public Component {
public:
  Behaviour *asBehaviour() override { return this; }

  // Lifecycle hooks ----------------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}
  virtual void OnMouseUpAsButton() {}

  // Operations by name -------------------------------------------------------------------
  // Calls the exposed operation; false when the name is unknown.
  bool call(std::string_view name);
  bool exposes(std::string_view name) const;
  // Delayed call in scaled time. An unknown name stops the program: it is a wiring fault.
  void Invoke(std::string_view name, float delay);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Timed sequences ----------------------------------------------------------------------
  void StartCoroutine(Task task);
  void StartCoroutine(std::string_view name, Task task);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  bool enabled = true;
  // True once the object is active and the behaviour enabled; what the engine notifies.
  bool isActiveAndEnabled() const;
  unsigned hooks() const { return hooks_; }

protected:
  template <class T> void expose(std::string_view name, void (T::*fn)()) {
    ops_.push_back({std::string(name), [this, fn] { (static_cast<T *>(this)->*fn)(); }});
  }

public:
  // Which of the per-frame hooks a behaviour type overrides, so the frame calls only those.
  enum Hook : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
  // A hook the type cannot be asked for from outside is its own (private) override.
  template <class T> static constexpr unsigned hooksOf() {
    using Plain = void (Behaviour::*)();
    unsigned h = 0;
    if constexpr (requires { &T::Update; }) {
      if constexpr (!std::is_same_v<decltype(&T::Update), Plain>)
        h |= kUpdate;
    } else {
      h |= kUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>)
        h |= kFixedUpdate;
    } else {
      h |= kFixedUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>)
        h |= kLateUpdate;
    } else {
      h |= kLateUpdate;
    }
    return h;
  }

private:
  friend class World;
  friend class GameObject;
  unsigned hooks_ = kUpdate | kFixedUpdate | kLateUpdate;
  struct Op {
    std::string name;
    std::function<void()> fn;
  };
  std::vector<Op> ops_;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false; // OnEnable ran without a matching OnDisable
};

} // namespace plv
