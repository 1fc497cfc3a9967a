#pragma once

#include <cstdint>

namespace engine {

// How far each scroll view's content is moved from where the layout laid it out. A node inside
// such content keeps the top the layout gave it and the slot of the content it is in; its
// rectangle in canvas coordinates is that top less the slot's shift, worked out when the node's
// rectangle is next read (RectTransform::Follow). So a scroll step writes one number here
// instead of a rectangle per node, and a list costs what is read of it, not what it holds.
//
// Slots are never handed out twice: a node that still names the slot of a scroll view that is
// gone only keeps following the last shift it was given. One table per thread, like the
// scene trees.
namespace ContentShift {
// A new slot, shifted by 0. Slot 0 is "not in scrolled content" and is never shifted.
std::uint32_t NewSlot();
// The slot's shift, in pixels upwards; 0 for slot 0.
float Of(std::uint32_t slot);
// Counts the changes of the slot's shift, so a node can tell whether it follows the latest.
std::uint32_t Version(std::uint32_t slot);
// Sets the slot's shift; a value bit for bit the same as the current one changes nothing.
void Set(std::uint32_t slot, float shift);
}  // namespace ContentShift

}  // namespace engine
