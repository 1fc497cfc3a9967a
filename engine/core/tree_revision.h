#pragma once

#include <cstdint>

namespace engine {

// Counts changes to the shape of the scene trees: a node added, removed, moved among its
// siblings, shown or hidden; a component added, removed, enabled or disabled. A pass over a
// tree that finds the count where it left it knows, without walking the tree, that the same
// nodes with the same components stand in the same places. Fields that are written directly
// (a label's text, an anchor) are not counted: whoever relies on the count still compares
// those where it matters. One count for every tree of the thread: any change anywhere moves it.
namespace TreeRevision {
std::uint64_t Current();
void Bump();
}  // namespace TreeRevision

}  // namespace engine
