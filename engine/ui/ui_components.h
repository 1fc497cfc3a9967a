#pragma once

namespace engine {

class ComponentRegistry;

// Registers the toolkit's components, their fields (scene-file names) and bound methods, and
// the names of its enums:
//   Canvas, CanvasGroup, Mask, Image, Text, LayoutElement, ContentSizeFitter,
//   HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ScrollRect, Button, Slider,
//   InputField.
// `padding` is written as one number (all sides), [left, right, top, bottom] or a map of
// those keys; `border` as one number or a map {left, top, right, bottom} (missing sides 0).
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
