// Ref: a generation-checked reference to an engine object (a game object or a component).
//
// Every object registers in one slot table. Destroying it bumps the slot's generation, so a
// Ref taken earlier reads as null from then on instead of dangling.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace plv {

class Object;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0; // 0 never names a live object
  bool operator==(const ObjectId &) const = default;
};

// The slot table behind every Ref.
class Registry {
public:
  static ObjectId add(Object *object);
  static void remove(ObjectId id);
  static Object *lookup(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size())
      return nullptr;
    const Slot &slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

private:
  struct Slot {
    Object *object;
    uint32_t generation;
  };
  static inline std::vector<Slot> slots_{{nullptr, 1}}; // slot 0 stays empty
  static inline std::vector<uint32_t> free_;
};

// Base of everything a Ref can point at.
class Object {
public:
  Object() : id_(Registry::add(this)) {}
  Object(const Object &) = delete;
  Object &operator=(const Object &) = delete;
  virtual ~Object() { Registry::remove(id_); }
  ObjectId id() const { return id_; }
  // Set when destruction is requested; the object lives to the end of the frame.
  bool destroyPending() const { return destroyPending_; }

private:
  friend class World;
  friend class GameObject;
  ObjectId id_;
  bool destroyPending_ = false;
};

template <class T> class Ref {
public:
  Ref() = default;
  Ref(T *object) : id_(object ? static_cast<const Object *>(object)->id() : ObjectId{}) {}
  template <class U> Ref(const Ref<U> &other) : id_(other.id()) {
    static_assert(std::is_base_of_v<T, U>);
  }
  T *get() const { return static_cast<T *>(Registry::lookup(id_)); }
  T *operator->() const { return get(); }
  T &operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref &o) const { return id_ == o.id_; }
  ObjectId id() const { return id_; }

private:
  ObjectId id_;
};

} // namespace plv
