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

protected:
  template <class T> void expose(std::string_view name, void (T::*fn)()) {
    ops_.push_back({std::string(name), [this, fn] { (static_cast<T *>(this)->*fn)(); }});
  }

private:
  friend class World;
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
