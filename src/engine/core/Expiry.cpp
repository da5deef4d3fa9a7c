#include "engine/core/Expiry.h"

#include <vector>

#include "engine/core/Assert.h"

namespace engine {

namespace {

// The generation of each slot while its life goes on, 0 between lives. Generations only grow,
// so a guard of an ended life never matches again, whoever holds the slot now.
struct LifeTable {
  std::vector<std::uint32_t> live;
  std::vector<std::uint32_t> lastGeneration;
  std::vector<std::uint32_t> freeSlots;
};

// Grows to the number of Lifetimes there are at once, then reuses freed slots. Lifetimes
// belong to scene objects and engines, which are all gone before static destruction.
LifeTable& Table() {
  static LifeTable table;
  return table;
}

std::uint32_t NextGeneration(LifeTable& table, std::uint32_t slot) {
  std::uint32_t& last = table.lastGeneration[slot];
  ++last;
  if (last == 0) ++last;  // 0 is "not alive"; after 2^32 lives of one slot, wrap past it
  return last;
}

}  // namespace

Lifetime::Lifetime(bool alive) {
  LifeTable& table = Table();
  if (!table.freeSlots.empty()) {
    slot_ = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(table.live.size());
    table.live.push_back(0);
    table.lastGeneration.push_back(0);
  }
  if (alive) Begin();
}

Lifetime::~Lifetime() {
  End();
  Table().freeSlots.push_back(slot_);
}

void Lifetime::Begin() {
  LifeTable& table = Table();
  table.live[slot_] = NextGeneration(table, slot_);
  ++serial_;
}

void Lifetime::End() { Table().live[slot_] = 0; }

bool Lifetime::alive() const { return Table().live[slot_] != 0; }

Expiry Lifetime::Guard() const {
  Expiry guard;
  guard.owner_ = {slot_, Table().live[slot_]};
  return guard;
}

Expiry Expiry::Expired() {
  Expiry guard;
  guard.owner_ = {0, 0};  // generation 0: never alive
  return guard;
}

Expiry Expiry::WithLevel(const Expiry& level) const {
  GH_ASSERT(level.level_.slot == kNoSlot, "a level guard carries no level of its own");
  Expiry guard = *this;
  guard.level_ = level.owner_;
  return guard;
}

bool Expiry::Life::expired() const {
  if (slot == kNoSlot) return false;
  if (generation == 0) return true;
  const LifeTable& table = Table();
  return slot >= table.live.size() || table.live[slot] != generation;
}

bool Expiry::expired() const { return owner_.expired() || level_.expired(); }

}  // namespace engine
