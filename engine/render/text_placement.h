#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"

namespace engine {

class PictureCache;
class SceneNode;

// Where the labels of one drawn frame ended up, for a check that no text runs into another or
// out of the card or button it sits on, and that no word was broken to fit. Read from the
// frame's draw list, so it is what the player sees: labels under a fade group at alpha 0, off
// the canvas or wholly behind something opaque are not there.
struct PlacedText {
  const SceneNode* node = nullptr;
  std::string path;  // from the top of its scene: "Phone/Lock/Notification/Text"
  std::string text;  // what it shows, without rich-text tags
  // The block its lines cover, as wide as the output-sized faces set them, cut to what shows
  // of it (a scroll view's viewport, a mask).
  Rect rect;
  // The nearest node above the label that draws a picture or a plain rectangle under it (a
  // card, a button, a bubble, a panel), and what shows of that; null when there is none.
  const SceneNode* box = nullptr;
  std::string boxPath;
  Rect boxRect;
  std::size_t command = 0;  // the label's command in the draw list
  bool brokenWord = false;  // a line ends inside a word: it was too long for a whole line
};

// The frame's labels, in drawing order. `scale` is output pixels per canvas pixel (the window's
// CanvasViewport::scale): the faces of that size measure the lines, as the drawing does.
// `pictures` tells which sliced pictures hide what is under them; without it only plain
// rectangles do.
std::vector<PlacedText> PlaceTexts(const DrawList& list, float scale, PictureCache* pictures);

// What reads badly, one line each, naming the labels by path and quoting their text:
//   "Phone/A (\"Reduced motion\") overlaps Phone/B (\"Cuts for fades\") by 120x9"
//   "Phone/C (\"Support the game\") leaves Phone/Support by 0,8,0,8 (left, top, right, bottom)"
//   "Phone/D (\"Messages\") breaks a word: \"Message|s\""
//   "Phone/E (\"Colour theme\") is partly covered by Phone/StartOver (98x30)"
// Two labels overlap when their blocks share more than a sliver (a pixel either way is the
// rounding of line boxes) and nothing opaque, nor a dialog's shade that lets less than a sixth
// through, is drawn between them over the shared part. A label
// leaves its box when it reaches more than a pixel past it, and is covered when a picture or box
// drawn after it lies over part of it (one over all of it is a shade that dims the screen).
std::vector<std::string> FindTextPlacementFaults(const std::vector<PlacedText>& texts,
                                                 const DrawList& list, PictureCache* pictures);

// The texts as JSON, one object a label, for tools and for a person to read:
//   [{"path":...,"text":...,"rect":[x,y,w,h],"box":...,"boxRect":[x,y,w,h],"brokenWord":false}]
std::string TextPlacementJson(const std::vector<PlacedText>& texts);

}  // namespace engine
