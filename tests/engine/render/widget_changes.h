/*
 * Pairs a readable name with a function that alters one thing in a built widget scene, so that a
 * test can run once for each entry. Applying a change only sets values or moves nodes: the caller
 * has to run the next frame before anything can show. Entries reach their widgets through the
 * scene's pointers or by node path, so a node renamed in the sample breaks the lookup. PrintTo and
 * TestName turn the name into failure output and into a test name.
 */
#pragma once

// One change to each thing a frame draws, made to the widget sample: the render tests check
// that each shows in the next frame, and shows there as a whole redraw would draw it.

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "tests/fixtures/ui/widget_scene.h"

namespace engine::testing {

struct Change {
  const char* name;
  std::function<void(fixtures::WidgetScene&)> apply;
};
inline void PrintTo(const Change& change, std::ostream* out) {
  *out << change.name;
}

// The button must have a child named Text with a Text component; neither lookup is checked before
// it is dereferenced.
inline Text& Caption(const Button& button) {
  return *button.Node().Find("Text")->GetComponent<Text>();
}

// Inline, so that several sources can include the header and share one table. Two names must not
// become equal once TestName has stripped them.
inline const Change kChanges[] = {
    {"image colour",
     [](fixtures::WidgetScene& w) {
       w.vertical->color = {0.9f, 0.1f, 0.1f, 1.0f};
     }},
    {"fill amount", [](fixtures::WidgetScene& w) { w.horizontal->fillAmount = 0.9f; }},
    {"radial fill direction", [](fixtures::WidgetScene& w) { w.radial->fillClockwise = false; }},
    {"picture", [](fixtures::WidgetScene& w) { w.vertical->picture = w.radial->picture; }},
    {"image type", [](fixtures::WidgetScene& w) { w.radial->imageType = ImageType::Simple; }},
    {"text of the same width", [](fixtures::WidgetScene& w) { w.sliderLabel->text = "61 %"; }},
    {"text colour",
     [](fixtures::WidgetScene& w) {
       w.sliderLabel->color = {0.9f, 0.1f, 0.1f, 1.0f};
     }},
    {"font size", [](fixtures::WidgetScene& w) { w.sliderLabel->fontSize = 30; }},
    {"font style",
     [](fixtures::WidgetScene& w) { Caption(*w.normalButton).fontStyle = FontStyle::Italic; }},
    {"text alignment",
     [](fixtures::WidgetScene& w) { Caption(*w.normalButton).alignment = TextAnchor::MiddleLeft; }},
    {"fade-group alpha", [](fixtures::WidgetScene& w) { w.fadeGroup->alpha = 0.9f; }},
    {"control pressed", [](fixtures::WidgetScene& w) { w.normalButton->SetPressed(true); }},
    {"control disabled", [](fixtures::WidgetScene& w) { w.normalButton->interactable = false; }},
    {"node hidden", [](fixtures::WidgetScene& w) { w.radial->Node().SetActive(false); }},
    {"component disabled", [](fixtures::WidgetScene& w) { w.vertical->SetEnabled(false); }},
    {"anchors", [](fixtures::WidgetScene& w) { w.backButton->Node().Rect().offsetMin.x += 30.0f; }},
    {"layout spacing",
     [](fixtures::WidgetScene& w) {
       // Sets the group's spacing and touches no cell, so the change shows only if the layout runs
       // again.
       w.canvas->Find("Column/GroupAndGrid/Grid")->GetComponent<GridLayoutGroup>()->spacing = {
           2.0f, 2.0f};
     }},
    {"slider value", [](fixtures::WidgetScene& w) { w.slider->SetValueWithoutNotify(0.1f); }},
    {"typed text",
     [](fixtures::WidgetScene& w) { w.nameField->SetTextWithoutNotify("Someone Else"); }},
    {"scrolled", [](fixtures::WidgetScene& w) { w.chat.scroll->ScrollToTop(); }},
    {"bubble added",
     [](fixtures::WidgetScene& w) {
       fixtures::AddBubble(w.chat, "Mia", "One more thing.", false);
     }},
    {"sibling order",
     [](fixtures::WidgetScene& w) {
       // Changes nothing but the place among the siblings; no size, text or colour differs.
       w.canvas->Find("Column/GroupAndGrid/Grid/Cell0")->SetAsLastSibling();
     }},
};

// A test name of the change's letters and digits.
inline std::string TestName(const Change& change) {
  // Spaces and hyphens are dropped because GoogleTest does not accept them in test names:
  // "fade-group alpha" becomes "fadegroupalpha". The cast to unsigned char matters, as isalnum is
  // undefined for negative values.
  std::string name;
  for (const char* at = change.name; *at; ++at)
    if (std::isalnum(static_cast<unsigned char>(*at))) name += *at;
  return name;
}

}  // namespace engine::testing
