/*
 * Describes the interface toolkit to the component registry: the names of its enum values, then
 * each component with its fields and the methods and events reachable by name.
 * RegisterUiComponents drives it all through chained builder calls, and small template helpers add
 * the fields that several components inherit. Padding and borders have YAML parsers of their own,
 * which share ReadSides. The quoted names are what data has to spell, so they can stay the same
 * when a C++ member is renamed.
 */
#include "engine/ui/ui_components.h"

#include "engine/data/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/new_items_cue.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/shadow.h"
#include "engine/ui/slider.h"
#include "engine/ui/swipe_area.h"
#include "engine/ui/text.h"

namespace engine {

namespace detail {

// Four sides from one number, a list of four, or a map of named sides (absent ones are 0).
template <class Sides>
std::optional<Sides> ReadSides(
    const YamlNode& yaml, ParseContext& context,
    std::initializer_list<std::pair<std::string_view, float Sides::*>> names, bool allowList) {
  // Sides that a map doesn't name keep the default values of this object, so an empty map yields
  // the defaults.
  Sides sides;
  if (yaml.IsScalar()) {
    const std::optional<float> all = ReadFloat(yaml, context);
    if (!all) return std::nullopt;
    // One number goes to every listed side: 8 as a padding sets left, right, top and bottom to 8.
    for (const auto& [name, member] : names) sides.*member = *all;
    return sides;
  }
  // The list has to have exactly as many items as there are names. A shorter or longer one falls
  // through to the error at the end rather than being filled up or cut.
  if (allowList && yaml.IsSequence() && yaml.items.size() == names.size()) {
    std::size_t i = 0;
    // Items are matched to sides by position, so the order of `names` is the order of the list:
    // [4, 8, 2, 6] as a padding means left 4, right 8, top 2 and bottom 6.
    for (const auto& [name, member] : names) {
      const std::optional<float> value = ReadFloat(yaml.items[i++], context);
      if (!value) return std::nullopt;
      sides.*member = *value;
    }
    return sides;
  }
  if (yaml.IsMap()) {
    // A bad entry only clears this flag and the loop goes on, so that several unknown sides in one
    // map are all reported in one pass.
    bool ok = true;
    for (const YamlNode::Entry& entry : yaml.entries) {
      bool known = false;
      for (const auto& [name, member] : names) {
        if (entry.key != name) continue;
        known = true;
        const std::optional<float> value = ReadFloat(entry.value, context);
        if (value) {
          sides.*member = *value;
        } else {
          ok = false;
        }
      }
      if (!known) {
        // Reported at the line of the key itself, which may lie below the line where the map
        // starts.
        context.Error(entry.keyLine, "unknown side '" + entry.key + "'");
        ok = false;
      }
    }
    if (!ok) return std::nullopt;
    return sides;
  }
  // Reached by a list where lists aren't allowed, by a list of the wrong length, and by nodes of
  // other kinds. The two wordings repeat the side names of the padding and border calls by hand,
  // so a change to those names has to be made here as well.
  context.Error(yaml.line, std::string(allowList ? "expected a number, [left, right, top, bottom] "
                                                   "or {left, right, top, bottom}, got "
                                                 : "expected a number or {left, top, right, "
                                                   "bottom}, got ") +
                               yaml.Describe());
  return std::nullopt;
}

}  // namespace detail

// An explicit specialization has to be declared before the first use that would instantiate the
// general template, so this one and the border's stand above the registration code.
template <>
struct FieldTraits<Padding> : PlainFieldTraits<Padding> {
  static std::optional<Padding> Parse(const YamlNode& yaml, ParseContext& context) {
    // The order of these pairs is part of the data format, because padding may be written as a
    // list. Swapping two of them would silently change the meaning of existing lists.
    return detail::ReadSides<Padding>(yaml, context,
                                      {{"left", &Padding::left},
                                       {"right", &Padding::right},
                                       {"top", &Padding::top},
                                       {"bottom", &Padding::bottom}},
                                      true);
  }
};

template <>
struct FieldTraits<Border> : PlainFieldTraits<Border> {
  static std::optional<Border> Parse(const YamlNode& yaml, ParseContext& context) {
    // With lists refused, the order of the pairs has no effect on the result: a number sets all
    // four and a map goes by name.
    return detail::ReadSides<Border>(yaml, context,
                                     {{"left", &Border::left},
                                      {"top", &Border::top},
                                      {"right", &Border::right},
                                      {"bottom", &Border::bottom}},
                                     false);
  }
};

namespace {

// Each entry pairs the spelling used in data with its value. An enumerator added to one of these
// enums has no name in data until it gets an entry here too.
void RegisterEnums(ComponentRegistry& registry) {
  registry.Enum<ImageType>({{"Simple", ImageType::Simple},
                            {"Sliced", ImageType::Sliced},
                            {"Filled", ImageType::Filled}});
  registry.Enum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                             {"Vertical", FillMethod::Vertical},
                             {"Radial", FillMethod::Radial}});
  // A span that is both bold and italic has a style of its own, so there is one name for the pair
  // and no way to list two. These values also index the four face slots in the text layout.
  registry.Enum<FontStyle>({{"Normal", FontStyle::Normal},
                            {"Bold", FontStyle::Bold},
                            {"Italic", FontStyle::Italic},
                            {"BoldItalic", FontStyle::BoldItalic}});
  // The pairs may stand in any order here, but the enum itself may not be reordered:
  // AnchorFraction computes with its values. MiddleRight is 5, so 5 % 3 = 2 gives 1 along x and 5
  // / 3 = 1 gives 0.5 along y.
  registry.Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                             {"UpperCenter", TextAnchor::UpperCenter},
                             {"UpperRight", TextAnchor::UpperRight},
                             {"MiddleLeft", TextAnchor::MiddleLeft},
                             {"MiddleCenter", TextAnchor::MiddleCenter},
                             {"MiddleRight", TextAnchor::MiddleRight},
                             {"LowerLeft", TextAnchor::LowerLeft},
                             {"LowerCenter", TextAnchor::LowerCenter},
                             {"LowerRight", TextAnchor::LowerRight}});
  registry.Enum<FitMode>({{"Unconstrained", FitMode::Unconstrained},
                          {"MinSize", FitMode::MinSize},
                          {"PreferredSize", FitMode::PreferredSize}});
  registry.Enum<GridCorner>({{"UpperLeft", GridCorner::UpperLeft},
                             {"UpperRight", GridCorner::UpperRight},
                             {"LowerLeft", GridCorner::LowerLeft},
                             {"LowerRight", GridCorner::LowerRight}});
  registry.Enum<GridAxis>({{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
  registry.Enum<GridConstraint>({{"Flexible", GridConstraint::Flexible},
                                 {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                 {"FixedRowCount", GridConstraint::FixedRowCount}});
  registry.Enum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                  {"RightToLeft", SliderDirection::RightToLeft},
                                  {"BottomToTop", SliderDirection::BottomToTop},
                                  {"TopToBottom", SliderDirection::TopToBottom}});
  registry.Enum<SliderValueFormat>(
      {{"Percent", SliderValueFormat::Percent}, {"Number", SliderValueFormat::Number}});
}

// Adds the fields that image and text inherit from Graphic. The builder comes in by reference, so
// the caller goes on adding the component's own fields to the same one.
template <class T>
void GraphicFields(ComponentTypeBuilder<T>& type) {
  type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// Shared by the button, the swipe area, the slider and the input field, so a field added here
// shows up in all four under the same name.
template <class T>
void SelectableFields(ComponentTypeBuilder<T>& type) {
  type.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor);
}

// Shared by the horizontal and vertical groups. The grid can't use it: it has a spacing member of
// its own and none of the child size fields are registered for it.
template <class T>
void BoxLayoutFields(ComponentTypeBuilder<T>& type) {
  type.Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

}  // namespace

// Enums go in first, ahead of the components whose fields have those types. A component left out
// here isn't registered by this function, and so neither are its fields.
void RegisterUiComponents(ComponentRegistry& registry) {
  RegisterEnums(registry);

  registry.Register<Canvas>("Canvas").Field("sortOrder", &Canvas::sortOrder);
  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  registry.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
  registry.Register<Shadow>("Shadow")
      .Field("effectColor", &Shadow::effectColor)
      .Field("effectDistance", &Shadow::effectDistance);

  // The builder gets a name because GraphicFields needs an object to refer to, and the chain
  // continues on it afterwards. Text, the box layout groups and the controls below follow the same
  // pattern.
  auto image = registry.Register<Image>("Image");
  GraphicFields(image);
  image.Field("picture", &Image::picture)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("border", &Image::border)
      .Field("preserveAspect", &Image::preserveAspect);

  auto text = registry.Register<Text>("Text");
  GraphicFields(text);
  text.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("wordWrap", &Text::wordWrap)
      .Field("richText", &Text::richText)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("shrinkToFit", &Text::shrinkToFit)
      .Field("minFontSize", &Text::minFontSize);

  registry.Register<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
  registry.Register<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);

  auto horizontal = registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  BoxLayoutFields(horizontal);
  auto vertical = registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  BoxLayoutFields(vertical);
  // Padding and alignment are taken straight from LayoutGroup, while spacing is the grid's own
  // member and not the one the box layout groups share.
  registry.Register<GridLayoutGroup>("GridLayoutGroup")
      .Field("padding", &LayoutGroup::padding)
      .Field("childAlignment", &LayoutGroup::childAlignment)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);

  // Besides its fields, the two scroll methods are registered by name, which makes them reachable
  // without C++ code that knows the class.
  registry.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("vertical", &ScrollRect::vertical)
      .Field("keepToBottom", &ScrollRect::keepToBottom)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Method("ScrollToTop", &ScrollRect::ScrollToTop)
      .Method("ScrollToBottom", &ScrollRect::ScrollToBottom);
  registry.Register<NewItemsCue>("NewItemsCue")
      .Field("list", &NewItemsCue::list)
      .Field("cue", &NewItemsCue::cue)
      .Method("ScrollToLatest", &NewItemsCue::ScrollToLatest);

  // The event is registered twice over: as the field onClick and, by the same name, in Raises
  // after the Press method. Both strings have to change together.
  auto button = registry.Register<Button>("Button");
  SelectableFields(button);
  button.Field("onClick", &Button::onClick)
      .Field("backControl", &Button::backControl)
      .Method("Press", &Button::Press)
      .Raises("onClick");

  // Takes the shared control fields but, unlike the button, declares no methods and no raised
  // events; its two swipe events appear as fields only.
  auto swipe = registry.Register<SwipeArea>("SwipeArea");
  SelectableFields(swipe);
  swipe.Field("onSwipeLeft", &SwipeArea::onSwipeLeft)
      .Field("onSwipeRight", &SwipeArea::onSwipeRight)
      .Field("swipeDistance", &SwipeArea::swipeDistance);

  // The data name is value, though the member is value_. Field is given the member itself and not
  // SetValue, so what it describes is the stored number rather than a call to that method.
  auto slider = registry.Register<Slider>("Slider");
  SelectableFields(slider);
  slider.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Field("showValueWhileDragged", &Slider::showValueWhileDragged)
      .Field("valueFormat", &Slider::valueFormat)
      .Field("valueBubbleColor", &Slider::valueBubbleColor)
      .Field("valueTextColor", &Slider::valueTextColor)
      .Method("SetValue", &Slider::SetValue)
      .Raises("onValueChanged");

  // As with the slider, the name text stands for the member text_, apart from SetText, which is
  // registered as a method further down the chain.
  auto field = registry.Register<InputField>("InputField");
  SelectableFields(field);
  // The order at the end of this chain matters to the reader: each Raises stands right after the
  // method it goes with, onEndEdit after Unfocus and onValueChanged after SetText. A new method
  // should go before or after such a pair, not between its halves.
  field.Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("text", &InputField::text_)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("onFocusSelectAll", &InputField::onFocusSelectAll)
      .Field("caretColor", &InputField::caretColor)
      .Field("selectionColor", &InputField::selectionColor)
      .Field("caretWidth", &InputField::caretWidth)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Method("Focus", &InputField::Focus)
      .Method("Unfocus", &InputField::Unfocus)
      .Raises("onEndEdit")
      .Method("SetText", &InputField::SetText)
      .Raises("onValueChanged");
}

}  // namespace engine
