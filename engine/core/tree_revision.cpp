#include "engine/core/tree_revision.h"

namespace engine {

namespace {
// The scene trees are the main thread's; a thread of tests of its own keeps its own count.
thread_local std::uint64_t revision = 1;
}  // namespace

std::uint64_t TreeRevision::Current() {
  return revision;
}

void TreeRevision::Bump() {
  ++revision;
}

}  // namespace engine
