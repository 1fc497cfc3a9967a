/*
 * Keeps a per-thread table that grows by one entry per slot, pairing each shift with a counter
 * that Set raises on a real change, so a reader can detect a move by comparing counters.
 */
#include "engine/core/content_shift.h"

#include <vector>

#include "engine/core/bit_cast.h"

namespace engine {

namespace {
struct Slot {
  float shift = 0.0f;
  std::uint32_t version = 0;
};
// Index 0 stands for "no slot" and stays at 0.
thread_local std::vector<Slot> slots(1);
}  // namespace

std::uint32_t ContentShift::NewSlot() {
  slots.emplace_back();
  return static_cast<std::uint32_t>(slots.size() - 1);
}

float ContentShift::Of(std::uint32_t slot) {
  return slot < slots.size() ? slots[slot].shift : 0.0f;
}

std::uint32_t ContentShift::Version(std::uint32_t slot) {
  return slot < slots.size() ? slots[slot].version : 0;
}

void ContentShift::Set(std::uint32_t slot, float shift) {
  if (slot == 0 || slot >= slots.size()) return;
  Slot& at = slots[slot];
  // Comparing bits makes a repeated NaN count as unchanged, while going from 0.0 to -0.0 raises
  // the version.
  if (BitCast<std::uint32_t>(at.shift) == BitCast<std::uint32_t>(shift)) return;
  at.shift = shift;
  ++at.version;
}

}  // namespace engine
