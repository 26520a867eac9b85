/*
 * Gives each live object a slot in one shared table, checked by slot and generation together.
 * Construction takes a freed slot or appends one; destruction empties the slot and raises its
 * generation, so a Ref holding the old pair finds nothing even after the slot is reused.
 */
#include "platform/core/Object.h"

#include <vector>

namespace Platform {
namespace {

struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<SlotEntry> slots{1};  // slot 0 stays empty: it is what a null Ref points at
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
  int nextInstanceId = 1;
};

Table& GetTable() {
  static Table table;
  return table;
}

}  // namespace

Object::Object() {
  Table& t = GetTable();
  if (!t.freeSlots.empty()) {
    _slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    _slot = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[_slot].object = this;
  _generation = t.slots[_slot].generation;
  _instanceId = t.nextInstanceId++;
  ++t.live;
}

Object::~Object() {
  Table& t = GetTable();
  SlotEntry& e = t.slots[_slot];
  e.object = nullptr;
  // An object born at generation 1 leaves its slot at 2, so a Ref still holding 1 gets nullptr
  // from Lookup.
  ++e.generation;
  if (e.generation == 0) e.generation = 1;  // generation 0 would match a default Ref
  t.freeSlots.push_back(_slot);
  --t.live;
}

Object* ObjectTable::Lookup(uint32_t slot, uint32_t generation) {
  Table& t = GetTable();
  if (slot == 0 || slot >= t.slots.size()) return nullptr;
  const SlotEntry& e = t.slots[slot];
  return e.generation == generation ? e.object : nullptr;
}

size_t ObjectTable::LiveCount() { return GetTable().live; }

}  // namespace Platform
