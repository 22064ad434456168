#include "platform/Ref.hpp"

namespace plv {

ObjectId Registry::add(Object *object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({nullptr, 1});
  }
  slots_[index].object = object;
  return {index, slots_[index].generation};
}

void Registry::remove(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size() || slots_[id.index].generation != id.generation)
    return;
  slots_[id.index].object = nullptr;
  if (++slots_[id.index].generation == 0)
    slots_[id.index].generation = 1;
  free_.push_back(id.index);
}

} // namespace plv
