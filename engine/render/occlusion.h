#pragma once

#include <cstddef>

#include "engine/render/draw_list.h"

namespace engine {

class PictureCache;

// Whether the command at `index` lies wholly under a later one that paints every pixel of it
// opaquely: a plain opaque rectangle, or the opaque middle row or column of a sliced picture
// (its pieces of one opaque colour). Whatever that command draws shows nowhere, so a change to
// it changes nothing on screen (a label typing behind a card). `pictures` tells which pieces
// are opaque; without it only plain rectangles hide anything.
bool HiddenByLaterCommands(const DrawList& list, std::size_t index, PictureCache* pictures);
// Whether `command`, drawn in place of `list`'s command at `index`, would lie wholly under a
// later command of `list`: then what it draws shows nowhere either.
bool HiddenAfter(const DrawList& list, std::size_t index, const DrawCommand& command,
                 PictureCache* pictures);

// The canvas rectangles (at most two: a sliced picture's opaque middle row and column) that
// `cover` paints every pixel of opaquely, by the same rules; returns how many.
std::size_t OpaqueAreas(const DrawCommand& cover, PictureCache* pictures, Rect (&areas)[2]);

// Whether `cover` paints every pixel of `area` opaquely, by the same rules.
bool CoversArea(const DrawCommand& cover, const Rect& area, PictureCache* pictures);

// Whether drawing `now` would give the frame `then` gave: the same commands, but for those
// hidden in both.
bool DrawsSameFrame(const DrawList& now, const DrawList& then, PictureCache* pictures);

}  // namespace engine
