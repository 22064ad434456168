#include "platform/Ref.hpp"

namespace plv {

std::vector<Registry::Slot> &Registry::slots() {
  static std::vector<Slot> table(1); // slot 0 stays empty: index 0 is never used
  return table;
}

std::vector<uint32_t> &Registry::freeSlots() {
  static std::vector<uint32_t> list;
  return list;
}

ObjectId Registry::add(Object *object) {
  auto &table = slots();
  auto &free = freeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(table.size());
    table.push_back({});
  }
  table[index].object = object;
  return {index, table[index].generation};
}

void Registry::remove(ObjectId id) {
  auto &table = slots();
  if (id.index == 0 || id.index >= table.size() || table[id.index].generation != id.generation)
    return;
  table[id.index].object = nullptr;
  if (++table[id.index].generation == 0)
    table[id.index].generation = 1;
  freeSlots().push_back(id.index);
}

Object *Registry::lookup(ObjectId id) {
  auto &table = slots();
  if (id.index == 0 || id.index >= table.size())
    return nullptr;
  const Slot &slot = table[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace plv
