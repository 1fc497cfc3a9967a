/*
 * Sends pointer and key events to the UI system and counts the clicks that reach each button. A
 * test builds its nodes, runs a frame so that they have rectangles to be hit, sends events, and
 * runs another frame before it reads the counts. The first tests cover presses and what lies above
 * a control, the later ones the back key, which looks for the topmost usable control marked as a
 * back control. Tests that go through a table build a new layer for each case or reset the counts,
 * so that no case disturbs the next.
 */
#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

class Pointer : public UiTest {
 public:
  // Node and component belong to the scene; the count goes up through the listener that MakeButton
  // adds.
  struct Clickable {
    SceneNode* node;
    Button* button;
    int clicks = 0;
  };

  // Public because the setup functions in the tables call it through a Pointer reference, which
  // protected access would not allow. The Image gives the button an area that the pointer can hit.
  Clickable& MakeButton(SceneNode& parent, const char* name, Rect at) {
    SceneNode& node =
        fixtures::Place(fixtures::Child(parent, name), at.x, at.y, at.width, at.height);
    node.AddComponent<Image>();
    auto& button = node.AddComponent<Button>();
    // Each entry is allocated on its own. The listener keeps its address and the tests keep
    // references to it, and both would dangle if the vector held the entries themselves and moved
    // them as it grew.
    buttons_.push_back(std::make_unique<Clickable>(Clickable{&node, &button}));
    Clickable* entry = buttons_.back().get();
    button.onClick.AddListener([entry] { ++entry->clicks; });
    return *entry;
  }

 protected:
  // Press and Move run no frame, while Release does. A test that wants to see the state during a
  // press has to call Frame itself.
  void Press(Vec2 at) { ui.Input().PointerDown(at); }
  void Move(Vec2 at) { ui.Input().PointerMove(at); }
  void Release(Vec2 at) {
    ui.Input().PointerUp(at);
    Frame();
  }

  std::vector<std::unique_ptr<Clickable>> buttons_;
};

struct Gesture {
  const char* name;
  // Sent in this order; a letter other than these three is ignored by the loop that plays them.
  std::vector<std::pair<char, Vec2>> steps;  // 'd'own, 'm'ove, 'u'p
  int clicksOnA;
  int clicksOnB;
};

TEST_F(Pointer, AClickIsAPressAndAReleaseOnTheSameControl) {
  // Inside A (0 to 100 across), inside B (200 to 300 across), and outside both.
  const Vec2 a{50, 50};
  const Vec2 b{250, 50};
  const Vec2 nowhere{400, 400};
  const Gesture gestures[] = {
      {"tap", {{'d', a}, {'u', a}}, 1, 0},
      {"press on one, release on the other", {{'d', a}, {'u', b}}, 0, 0},
      {"press on nothing, release on a control", {{'d', nowhere}, {'u', a}}, 0, 0},
      {"slide off and back on", {{'d', a}, {'m', nowhere}, {'m', a}, {'u', a}}, 1, 0},
      {"two taps", {{'d', b}, {'u', b}, {'d', b}, {'u', b}}, 0, 2},
  };
  Clickable& first = MakeButton(canvas, "A", {0, 0, 100, 100});
  Clickable& second = MakeButton(canvas, "B", {200, 0, 100, 100});
  Frame();
  for (const Gesture& gesture : gestures) {
    SCOPED_TRACE(gesture.name);
    // The same two buttons serve every gesture, so the counts start again from zero.
    first.clicks = second.clicks = 0;
    // The whole gesture is sent without a frame in between: a press and its release within one
    // frame still make a click, and the two quick taps on B count as two.
    for (const auto& [kind, at] : gesture.steps) {
      if (kind == 'd') ui.Input().PointerDown(at);
      if (kind == 'm') ui.Input().PointerMove(at);
      if (kind == 'u') ui.Input().PointerUp(at);
    }
    Frame();
    EXPECT_EQ(first.clicks, gesture.clicksOnA);
    EXPECT_EQ(second.clicks, gesture.clicksOnB);
  }
}

struct Cover {
  const char* name;
  // Adds or changes something around the button named below, which already exists; nodes created
  // here are later siblings and so lie above it.
  std::function<void(Pointer&, SceneNode& canvas, Button& below)> setup;
  int expectedClicks;
};

TEST_F(Pointer, OnlyTheTopmostInteractableControlReceivesThePress) {
  const Cover cases[] = {
      {"nothing above", [](Pointer&, SceneNode&, Button&) {}, 1},
      {"the control itself disabled",
       [](Pointer&, SceneNode&, Button& below) { below.interactable = false; }, 0},
      {"a panel above it",
       [](Pointer&, SceneNode& c, Button&) {
         fixtures::Place(fixtures::Child(c, "Panel"), 0, 0, 200, 200).AddComponent<Image>();
       },
       0},
      {"a picture above it that is not a raycast target",
       [](Pointer&, SceneNode& c, Button&) {
         fixtures::Place(fixtures::Child(c, "Decoration"), 0, 0, 200, 200)
             .AddComponent<Image>()
             .raycastTarget = false;
       },
       1},
      {"a disabled button above it",
       [](Pointer& test, SceneNode& c, Button&) {
         // Being disabled stops a control from clicking, not from blocking: the button beneath
         // still gets nothing.
         test.MakeButton(c, "Disabled", {0, 0, 200, 200}).button->interactable = false;
       },
       0},
      {"a fade group above it that is not interactable",
       [](Pointer& test, SceneNode& c, Button&) {
         // The same rule through a group: the button inside cannot react, but it still takes the
         // press away from the one below.
         SceneNode& group = fixtures::Stretch(fixtures::Child(c, "Group"));
         group.AddComponent<CanvasGroup>().interactable = false;
         test.MakeButton(group, "Inside", {0, 0, 200, 200});
       },
       0},
      {"a fade group above it that lets the pointer through",
       [](Pointer&, SceneNode& c, Button&) {
         // Here the group switches off hit testing for what is inside it, so its panel, an
         // ordinary raycast target, no longer blocks.
         SceneNode& group = fixtures::Stretch(fixtures::Child(c, "Group"));
         group.AddComponent<CanvasGroup>().blocksRaycasts = false;
         fixtures::Place(fixtures::Child(group, "Panel"), 0, 0, 200, 200).AddComponent<Image>();
       },
       1},
      {"its own fade group not interactable",
       [](Pointer&, SceneNode&, Button& below) {
         below.Node().AddComponent<CanvasGroup>().interactable = false;
       },
       0},
      {"its subtree switched off",
       [](Pointer&, SceneNode&, Button& below) { below.Node().SetActive(false); }, 0},
  };
  for (const Cover& c : cases) {
    SCOPED_TRACE(c.name);
    // The layer has no Image and so takes no presses itself. It is switched off after its case,
    // since its covers would otherwise lie over the area of later ones.
    SceneNode& layer = fixtures::Stretch(fixtures::Child(canvas, c.name));
    Clickable& below = MakeButton(layer, "Below", {50, 50, 100, 100});
    c.setup(*this, layer, *below.button);
    Frame();
    // The point is inside the button, which spans 50 to 150, and inside the covers, which span 0
    // to 200 both ways.
    Tap({100, 100});
    EXPECT_EQ(below.clicks, c.expectedClicks);
    layer.SetActive(false);
  }
}

TEST_F(Pointer, ALabelInsideAButtonPressesTheButton) {
  Clickable& button = MakeButton(canvas, "Button", {0, 0, 200, 80});
  fixtures::Stretch(fixtures::Child(*button.node, "Text")).AddComponent<Text>().text = "OK";
  Frame();
  // The hit test returns the label, the topmost thing at that point. The press then has to find
  // its way from there to the button that holds the label.
  EXPECT_EQ(RaycastTopmost(engine, {100, 40})->Name(), "Text");
  Tap({100, 40});
  EXPECT_EQ(button.clicks, 1);
}

TEST_F(Pointer, AHigherCanvasIsAboveALowerOneWhateverTheSceneOrder) {
  Scene& overlayScene = engine.CreateScene("Overlay");
  SceneNode& overlay = fixtures::Stretch(overlayScene.CreateNode("Overlay"));
  // The two buttons cover the same area in different scenes, so only the sort orders, -1 and 5,
  // decide which gets the tap.
  overlay.AddComponent<Canvas>().sortOrder = -1;
  Clickable& low = MakeButton(overlay, "Low", {0, 0, 100, 100});
  canvas.AddComponent<Canvas>().sortOrder = 5;
  Clickable& high = MakeButton(canvas, "High", {0, 0, 100, 100});
  Frame();
  Tap({50, 50});
  EXPECT_EQ(high.clicks, 1);
  EXPECT_EQ(low.clicks, 0);
}

TEST_F(Pointer, ThePressedControlShowsItsPressedTintWhileHeld) {
  Clickable& button = MakeButton(canvas, "Button", {0, 0, 100, 100});
  Graphic& graphic = *button.button->TargetGraphic();
  Frame();
  EXPECT_EQ(graphic.StateTint(), button.button->normalColor);
  Press({50, 50});
  Frame();
  EXPECT_EQ(graphic.StateTint(), button.button->pressedColor);
  // The pointer is still down but has left the button, and the pressed tint goes away without
  // waiting for the release.
  Move({300, 300});
  Frame();
  EXPECT_EQ(graphic.StateTint(), button.button->normalColor);
  // Ends the press first, so that the disabled tint is tested on a button nobody holds.
  Release({300, 300});
  button.button->interactable = false;
  Frame();
  EXPECT_EQ(graphic.StateTint(), button.button->disabledColor);
  // The state's tint is kept apart from the image's colour, so going through the states must not
  // write to that colour.
  EXPECT_EQ(button.node->GetComponent<Image>()->color, Color::White());  // own colour untouched
}

TEST_F(Pointer, EscapeAndBackPressTheVisibleBackControl) {
  Clickable& screenBack = MakeButton(canvas, "ScreenBack", {0, 0, 50, 50});
  screenBack.button->backControl = true;
  SceneNode& popup = fixtures::Stretch(fixtures::Child(canvas, "Popup"));
  Clickable& popupBack = MakeButton(popup, "PopupBack", {100, 0, 50, 50});
  popupBack.button->backControl = true;
  Clickable& ordinary = MakeButton(canvas, "Ordinary", {200, 0, 50, 50});
  Frame();

  ui.Input().Key(KeyCode::Escape);
  Frame();
  // Both back controls are visible and neither covers the other; the popup wins because it was
  // added to the canvas later.
  EXPECT_EQ(popupBack.clicks, 1);  // the topmost of the visible ones
  EXPECT_EQ(screenBack.clicks, 0);

  // The popup stays active and only its alpha drops to zero, which is enough for the search to
  // pass over it.
  popup.AddComponent<CanvasGroup>().alpha = 0.0f;  // faded out counts as hidden
  ui.Input().Key(KeyCode::Back);
  Frame();
  EXPECT_EQ(screenBack.clicks, 1);

  screenBack.node->SetActive(false);
  ui.Input().Key(KeyCode::Escape);
  Frame();
  // The counts run on through the test: one click for each of the first two keys. With the popup
  // faded and the screen's control switched off, the third key finds no back control and does not
  // fall back on the ordinary button.
  EXPECT_EQ(screenBack.clicks + popupBack.clicks + ordinary.clicks, 2);
}

TEST_F(Pointer, ABackControlThatCannotReactIsPassedOverForTheOneBelow) {
  struct Case {
    const char* name;
    std::function<void(Clickable& overlayClose)> disable;
  };
  const Case cases[] = {
      {"not interactable", [](Clickable& c) { c.button->interactable = false; }},
      {"switched off", [](Clickable& c) { c.button->SetEnabled(false); }},
      {"under a fade group that is not interactable",
       [](Clickable& c) { c.node->Parent()->AddComponent<CanvasGroup>().interactable = false; }},
      {"its overlay hidden", [](Clickable& c) { c.node->Parent()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case on a screen of its own; the one before is hidden.
    SceneNode& screen = fixtures::Stretch(fixtures::Child(canvas, c.name));
    Clickable& screenBack = MakeButton(screen, "ScreenBack", {0, 0, 50, 50});
    screenBack.button->backControl = true;
    // Has no Image, so it does not cover ScreenBack. That is why the search may go on to the
    // control below once Close cannot react.
    SceneNode& overlay = fixtures::Stretch(fixtures::Child(screen, "Overlay"));
    Clickable& overlayClose = MakeButton(overlay, "Close", {100, 0, 50, 50});
    overlayClose.button->backControl = true;
    Frame();
    // Makes sure that Close is the one chosen before it is disabled; otherwise a click on
    // ScreenBack would prove nothing.
    EXPECT_EQ(FindBackControl(engine), overlayClose.button);

    c.disable(overlayClose);
    ui.Input().Key(KeyCode::Back);
    Frame();
    EXPECT_EQ(overlayClose.clicks, 0);
    EXPECT_EQ(screenBack.clicks, 1);
    screen.SetActive(false);
  }
}

TEST_F(Pointer, ACoveredBackControlIsNotPressedAndTheCoverDecides) {
  struct Case {
    const char* name;
    // The cover over the screen: a panel over its whole area (or only part of it).
    Rect cover;
    // Becomes the raycastTarget of the cover's image: a cover that takes no taps does not hide a
    // back control either.
    bool coverTakesTaps;
    bool coverHasBackControl;
    // Read as yes or no: above zero means one click for each of the five presses. The count for
    // the cover is compared as it stands.
    int screenClicks;
    int coverClicks;
  };
  const Case cases[] = {
      {"a call screen without a back control blocks it", {0, 0, 400, 400}, true, false, 0, 0},
      {"a dialog with its own back control closes only itself", {0, 0, 400, 400}, true, true, 0, 1},
      {"a cover that lets taps through leaves it usable", {0, 0, 400, 400}, false, false, 1, 0},
      {"a cover beside it leaves it usable", {0, 100, 400, 300}, true, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneNode& screen = fixtures::Stretch(fixtures::Child(canvas, c.name));
    Clickable& screenBack = MakeButton(screen, "ScreenBack", {0, 0, 50, 50});
    screenBack.button->backControl = true;
    // ScreenBack lies within 0 to 50 both ways. The first three covers start at the corner and lie
    // over it, while the last starts at 100 downwards and leaves it free.
    SceneNode& cover = fixtures::Place(fixtures::Child(screen, "Cover"), c.cover.x, c.cover.y,
                                       c.cover.width, c.cover.height);
    cover.AddComponent<Image>().raycastTarget = c.coverTakesTaps;
    Clickable& close = MakeButton(cover, "Close", {100, 200, 50, 50});
    // Where the case gives the cover no back control, Close is still there as an ordinary button
    // and must not be pressed in its place.
    close.button->backControl = c.coverHasBackControl;
    Frame();
    // Repeated to show that a blocked control stays blocked however often the key comes; even
    // presses send Escape, odd ones Back.
    for (int press = 0; press < 5; ++press) {
      ui.Input().Key(press % 2 ? KeyCode::Back : KeyCode::Escape);
      Frame();
      // Nothing here hides the cover when Close is clicked, so a second key would click it again
      // and spoil the expected count of one.
      if (c.coverClicks > 0) break;  // a real dialog closes at the first
    }
    EXPECT_EQ(screenBack.clicks, c.screenClicks > 0 ? 5 : 0);
    EXPECT_EQ(close.clicks, c.coverClicks);
    screen.SetActive(false);
  }
}

TEST_F(Pointer, ABackControlOnATopCanvasIsPressedOverTheCanvasBeneath) {
  Clickable& below = MakeButton(canvas, "Below", {0, 0, 50, 50});
  below.button->backControl = true;
  SceneNode& top = fixtures::Stretch(scene.CreateNode("Top"));
  top.AddComponent<Canvas>().sortOrder = 5;
  // Fills the top canvas, so it covers the control of the canvas below even where TopBack does not
  // reach.
  top.AddComponent<Image>();
  Clickable& topBack = MakeButton(top, "TopBack", {300, 300, 50, 50});
  topBack.button->backControl = true;
  Frame();
  EXPECT_EQ(FindBackControl(engine), topBack.button);
  // Removes only the control. The image stays, so the answer is no control at all and not the one
  // beneath.
  topBack.node->SetActive(false);
  Frame();
  EXPECT_EQ(FindBackControl(engine), nullptr);  // the top canvas covers the one beneath
}

TEST_F(Pointer, BackFirstClosesTheKeyboardOfAFocusedField) {
  Clickable& back = MakeButton(canvas, "Back", {0, 0, 50, 50});
  back.button->backControl = true;
  SceneNode& fieldNode = fixtures::Place(fixtures::Child(canvas, "Field"), 0, 100, 200, 40);
  fieldNode.AddComponent<Image>();
  auto& field = fieldNode.AddComponent<InputField>();
  Frame();
  Tap(Centre(fieldNode));
  // The rest means something only if the tap gave the field the focus.
  ASSERT_TRUE(field.IsFocused());
  ui.Input().Key(KeyCode::Back);
  Frame();
  EXPECT_FALSE(field.IsFocused());
  // The first key was used up by taking the focus away; it must not press the back control as
  // well.
  EXPECT_EQ(back.clicks, 0);
  ui.Input().Key(KeyCode::Back);
  Frame();
  EXPECT_EQ(back.clicks, 1);
}

TEST_F(Pointer, AControlDisabledDuringItsPressDoesNotClick) {
  Clickable& button = MakeButton(canvas, "Button", {0, 0, 100, 100});
  Frame();
  Press({50, 50});
  // Lets the press take hold while the button can still react, so that the change comes in the
  // middle of it.
  Frame();
  button.button->interactable = false;
  // Released on the spot where it was pressed, which would be a click if the button were still
  // interactable at that moment.
  Release({50, 50});
  EXPECT_EQ(button.clicks, 0);
}

}  // namespace
}  // namespace engine::testing
