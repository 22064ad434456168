// GameObject: a node of the scene graph with a name, a tag, an active flag, a transform,
// children and components.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Component.hpp"
#include "platform/Transform.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plv {

class GameObject : public Object {
public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  Transform transform{this};

  // Activation ---------------------------------------------------------------------------
  bool activeSelf() const { return active_; }
  // Kept up to date on every SetActive and SetParent, as the frame asks it of every object.
  bool activeInHierarchy() const { return inHierarchy_; }
  // Runs OnEnable/OnDisable (and a first Awake) on the subtree whose activity changes.
  void SetActive(bool value);

  // Hierarchy ----------------------------------------------------------------------------
  GameObject *parent() const { return parent_.get(); }
  // Children in order, skipping any already destroyed.
  std::vector<GameObject *> children() const;
  // The same, without a list made: for a walk that changes no object's children on its way.
  template <class F> void eachChild(F &&f) const {
    for (const Ref<GameObject> &c : children_)
      if (GameObject *g = c.get())
        f(g);
  }
  GameObject *child(std::string_view childName) const;
  void SetParent(GameObject *newParent, bool worldPositionStays = true);

  // Components ---------------------------------------------------------------------------
  template <class T, class... Args> T *AddComponent(Args &&...args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T *raw = owned.get();
    if constexpr (std::is_base_of_v<Behaviour, T>)
      static_cast<Behaviour *>(raw)->hooks_ = Behaviour::hooksOf<T>();
    attach(std::move(owned));
    return raw;
  }
  // Remembered per type until a component comes or goes: a frame asks the same objects for
  // the same components many times, and a dynamic_cast walk is dear.
  template <class T> T *GetComponent() const {
    const size_t kind = kindOf<T>();
    for (auto &f : found_)
      if (f.kind == kind)
        return static_cast<T *>(f.component);
    T *found = nullptr;
    for (auto &c : components_)
      if (auto *t = dynamic_cast<T *>(c.get()); t && !c->destroyPending()) {
        found = t;
        break;
      }
    found_.push_back({kind, found});
    return found;
  }
  // First match on this object or below it, active objects only unless asked.
  template <class T> T *GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (T *t = GetComponent<T>())
        return t;
    for (GameObject *c : children())
      if (T *t = c->GetComponentInChildren<T>(includeInactive))
        return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>> &components() const { return components_; }
  // Creation order among the world's objects.
  uint64_t order() const { return order_; }

  // Finds (active, not destroyed) --------------------------------------------------------
  static GameObject *Find(std::string_view name);
  static std::vector<GameObject *> FindGameObjectsWithTag(std::string_view tag);

private:
  friend class World;
  template <class T> static size_t kindOf() {
    static const size_t kind = newKind();
    return kind;
  }
  static size_t newKind();
  // Forgets what GetComponent found, as the components changed.
  void componentsChanged() const { found_.clear(); }
  void attach(std::unique_ptr<Component> c);
  // Works out activeInHierarchy again here and below, where it changed.
  void refreshActivity();
  bool active_ = true;
  bool inHierarchy_ = true;
  uint64_t order_ = 0; // creation order, which the world's lists follow
  bool kept_ = false;  // survives scene loads
  Ref<GameObject> parent_;
  std::vector<Ref<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Found {
    size_t kind;
    void *component; // the T * found for that kind, or null
  };
  mutable std::vector<Found> found_;
};

} // namespace plv
