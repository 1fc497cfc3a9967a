/*
 * Drives a text field through taps, keys and typed text, and checks its text, caret, selection,
 * scrolling, events and its calls to the host. The fixture wires a field to a label, a placeholder
 * and a fake host, and records the texts passed to the two events. Its helpers send input and then
 * run a frame, so a test can read the result straight after. Input sent directly to ui needs a
 * Frame() before anything is checked.
 */
#include "engine/ui/input_field.h"

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input_host.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

// Stands in for the platform: counts the starts and stops of text input, and keeps the clipboard
// in a string that tests can set and read.
class FakeHost : public TextInputHost {
 public:
  void StartTextInput(const Rect&) override { ++starts; }
  void StopTextInput() override { ++stops; }
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }

  int starts = 0;
  int stops = 0;
  std::string clipboard;
};

class InputFieldTest : public UiTest {
 protected:
  InputFieldTest() {
    ui.SetTextInputHost(&host);
    node = &fixtures::Place(fixtures::Child(canvas, "Field"), 20, 20, 300, 40);
    node->AddComponent<Image>();
    field = &node->AddComponent<InputField>();
    // Inset by 8 on each side, so a field 300 wide shows 284 of text. That is the view the
    // scrolling tests measure against.
    label = &fixtures::Stretch(fixtures::Child(*node, "Text"), 8).AddComponent<Text>();
    // The text stays on one line, so a long one runs past the edge and has to scroll.
    label->wordWrap = false;
    // Presses on the letters are meant for the field, so the label must not catch them.
    label->raycastTarget = false;
    label->alignment = TextAnchor::MiddleLeft;
    hint = &fixtures::Stretch(fixtures::Child(*node, "Placeholder"), 8).AddComponent<Text>();
    hint->text = "Name";
    field->textComponent = label;
    field->placeholder = hint;
    field->onValueChanged.AddListener([this](std::string text) { changes.push_back(text); });
    field->onEndEdit.AddListener([this](std::string text) { ends.push_back(text); });
    // Lays out the new nodes, so that Focus can tap the real centre of the field.
    Frame();
  }
  // The engine outlives this fixture's members, and ending the edit on the way out would call
  // the listeners below.
  ~InputFieldTest() override {
    field->onValueChanged.RemoveAllListeners();
    field->onEndEdit.RemoveAllListeners();
  }

  // Focuses by a real tap, so the field's own handling of presses runs, including selecting the
  // whole text when onFocusSelectAll is set.
  void Focus() { Tap(Centre(*node)); }
  void Type(const std::string& text) {
    ui.Input().TextInput(text);
    Frame();
  }
  void Key(KeyCode key, bool shift = false) {
    ui.Input().Key(key, shift);
    Frame();
  }

  FakeHost host;
  SceneNode* node = nullptr;
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, AClickFocusesAndStartsTextInputAndTypingChangesTheText) {
  // There is no focused field yet, so the text must go nowhere and raise no event.
  Type("ignored while unfocused");
  EXPECT_TRUE(changes.empty());
  Focus();
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(host.starts, 1);
  Type("Mi");
  Type("a");
  EXPECT_EQ(field->GetText(), "Mia");
  EXPECT_EQ(label->text, "Mia");
  EXPECT_FALSE(hint->Enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"Mi", "Mia"}));
}

// Keys are pressed first, then the text is typed. One shiftHeld value goes for all the keys of a
// case.
struct EditCase {
  const char* name;
  std::string start;
  std::vector<KeyCode> keys;  // applied with the caret at the end
  bool shiftHeld;
  std::string typed;  // typed after the keys
  std::string expected;
};

// The field stays focused through all cases, and each one resets text and caret. With shift held,
// two moves left from the end of "abcd" select "cd", and typing X gives "abX". In "caf\xC3\xA9"
// the last letter takes two bytes, and one Backspace must remove both; typing e then gives "cafe".
TEST_F(InputFieldTest, EditingKeysWorkOnWholeCharacters) {
  const EditCase cases[] = {
      {"backspace", "abc", {KeyCode::Backspace}, false, "", "ab"},
      {"backspace over a two-byte letter", "caf\xC3\xA9", {KeyCode::Backspace}, false, "e", "cafe"},
      {"delete after moving left",
       "abc",
       {KeyCode::Left, KeyCode::Left, KeyCode::Delete},
       false,
       "",
       "ac"},
      {"home then type", "world", {KeyCode::Home}, false, "hello ", "hello world"},
      {"select left with shift and replace",
       "abcd",
       {KeyCode::Left, KeyCode::Left},
       true,
       "X",
       "abX"},
      {"select all and delete", "gone", {KeyCode::SelectAll, KeyCode::Delete}, false, "", ""},
      {"backspace at the start does nothing",
       "ab",
       {KeyCode::Home, KeyCode::Backspace},
       false,
       "",
       "ab"},
      {"right at the end does nothing", "ab", {KeyCode::Right}, false, "c", "abc"},
  };
  Focus();
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    field->SetText(c.start);
    // An empty selection at the end of the text is simply the caret there.
    field->Select(c.start.size(), c.start.size());
    for (KeyCode key : c.keys) Key(key, c.shiftHeld);
    if (!c.typed.empty()) Type(c.typed);
    EXPECT_EQ(field->GetText(), c.expected);
  }
}

// The limit of five counts characters: "h\xC3\xA9llo" is five characters in six bytes and fits
// whole.
TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersAndControlCharactersAreDropped) {
  field->characterLimit = 5;
  Focus();
  Type("h\xC3\xA9llo world");
  EXPECT_EQ(field->GetText(), "h\xC3\xA9llo");
  Type("!");
  EXPECT_EQ(field->GetText(), "h\xC3\xA9llo");
  field->SetText("");
  // The newline, the tab and the delete character 0x7F are dropped and take up none of the limit.
  Type("a\nb\tc\x7F");
  EXPECT_EQ(field->GetText(), "abc");
  // The byte 0xFF is not valid UTF-8 and becomes the replacement character, three bytes long. With
  // "bad " before it that makes five characters, so the rest is cut.
  field->SetText("bad \xFF byte and too long");
  EXPECT_EQ(field->GetText(), "bad \xEF\xBF\xBD");
}

// The repeated "You" raises nothing, and "Quiet" changes the text silently. Clearing it is then a
// real change, so exactly two events arrive.
TEST_F(InputFieldTest, CodeSettingTheTextRaisesTheEventOnlyWhenItChanges) {
  field->SetText("You");
  field->SetText("You");
  field->SetTextWithoutNotify("Quiet");
  field->SetText("");
  EXPECT_EQ(changes, (std::vector<std::string>{"You", ""}));
  EXPECT_EQ(label->text, "");
  EXPECT_TRUE(hint->Enabled());
}

TEST_F(InputFieldTest, PasteCopyAndCutGoThroughTheClipboard) {
  Focus();
  // The newline is there to show that pasted text is filtered like typed text.
  host.clipboard = "pasted\nline";
  Key(KeyCode::Paste);
  EXPECT_EQ(field->GetText(), "pastedline");
  Key(KeyCode::SelectAll);
  Key(KeyCode::Copy);
  EXPECT_EQ(host.clipboard, "pastedline");
  // Picks out "pasted", the first six letters, so the cut must leave "line" and replace what the
  // copy put on the clipboard.
  field->Select(0, 6);
  Key(KeyCode::Cut);
  EXPECT_EQ(host.clipboard, "pasted");
  EXPECT_EQ(field->GetText(), "line");
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
  Focus();
  Type("one");
  Key(KeyCode::Enter);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(host.stops, 1);
  // With select-all on, the second tap would select "one" and typing would replace it, giving
  // "+two".
  field->onFocusSelectAll = false;  // the caret goes where tapped: after "one"
  Focus();
  Type("+two");
  // Well outside the field, which covers 20 to 320 across and 20 to 60 down.
  Tap({500, 900});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"one", "one+two"}));
}

TEST_F(InputFieldTest, TheFocusingTapSelectsEverythingSoTypingReplacesIt) {
  field->SetText("You");
  Focus();
  // The selection runs from 0 to 3, the whole of "You", so the first typed text replaces it.
  EXPECT_EQ(field->SelectionBegin(), 0u);
  EXPECT_EQ(field->SelectionEnd(), 3u);
  Type("Robin");
  EXPECT_EQ(field->GetText(), "Robin");
}

// Nobody presses Enter or taps elsewhere here: deactivating the node alone must drop the focus and
// stop the host's text input.
TEST_F(InputFieldTest, HidingTheFieldEndsTheEdit) {
  Focus();
  node->SetActive(false);
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ui.Focused(), nullptr);
  EXPECT_EQ(host.stops, 1);
}

// The field is focused first, since a focusing tap would select everything instead of placing the
// caret. The press falls just after "ab", at position 2, and the drag ends far beyond the line, so
// the selection stops at 6. Typing Z then replaces "cdef".
TEST_F(InputFieldTest, PressingInTheTextPlacesTheCaretAndDraggingSelects) {
  field->SetText("abcdef");
  Focus();
  Frame();
  const TextLayout& layout = label->CurrentLayout();
  // The line's own origin is used rather than the edge of the label, so the measured width of "ab"
  // is added to where the letters really start.
  const float left = label->LineOrigin(layout, 0, label->Node().Rect().rect).x;
  const float width = FontLibrary::Shared().Get(FontStyle::Normal, label->fontSize).Measure("ab");
  const float y = Centre(*node).y;
  ui.Input().PointerDown({left + width + 0.4f, y});
  Frame();
  EXPECT_EQ(field->CaretPosition(), 2u);
  ui.Input().PointerMove({left + 2000.0f, y});
  ui.Input().PointerUp({left + 2000.0f, y});
  Frame();
  EXPECT_EQ(field->SelectionBegin(), 2u);
  EXPECT_EQ(field->SelectionEnd(), 6u);
  const Rect caret = field->CaretRect();
  EXPECT_GT(caret.x, left + width);
  Type("Z");
  EXPECT_EQ(field->GetText(), "abZ");
}

TEST_F(InputFieldTest, ALongLineScrollsToKeepTheCaretInViewAndNoFurther) {
  const Rect view = label->Node().Rect().rect;
  // The middle of the caret, which marks the position between two letters whatever the caret's
  // width.
  auto caretX = [&] {
    const Rect caret = field->CaretRect();
    return caret.x + caret.width * 0.5f;
  };
  // The middle of the caret may pass the view by half a pixel, but its whole width must stay
  // inside the clip, or part of it would be cut off when drawn.
  auto inView = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_GE(caretX(), view.x - 0.5f);
    EXPECT_LE(caretX(), view.Right() + 0.5f);
    const Rect caret = field->CaretRect();
    const Rect clip = field->TextClip();
    EXPECT_GE(caret.x, clip.x);
    EXPECT_LE(caret.Right(), clip.Right());
  };
  Focus();
  Type("Short");
  EXPECT_EQ(field->TextScroll(), 0.0f) << "a line that fits does not move";
  Type(std::string(40, 'W'));
  ASSERT_GT(label->CurrentLayout().width, view.width);
  inView("typing on past the right edge");
  EXPECT_NEAR(caretX(), view.Right(), 0.5f) << "the caret rests at the edge";
  // Kept as the scroll that puts the end of the line at the right edge; pressing End later must
  // come back to the same value.
  const float typed = field->TextScroll();
  EXPECT_GT(typed, 0.0f);

  Key(KeyCode::Left);
  Key(KeyCode::Left);
  EXPECT_EQ(field->TextScroll(), typed) << "moving inside the view does not scroll";
  Key(KeyCode::Home);
  inView("home");
  EXPECT_EQ(field->TextScroll(), 0.0f);
  Key(KeyCode::Right);
  EXPECT_EQ(field->TextScroll(), 0.0f);
  Key(KeyCode::End);
  inView("end");
  EXPECT_FLOAT_EQ(field->TextScroll(), typed);

  // A press lands on the character drawn there, scrolled as it is.
  for (int i = 0; i < 5; ++i) Key(KeyCode::Left);
  const std::size_t shown = field->CaretPosition();
  // The press goes where the caret is drawn, scroll included. If the field ignored its scroll when
  // finding the letter, the caret would jump to another position.
  ui.Input().PointerDown({caretX() + 0.4f, Centre(*node).y});
  ui.Input().PointerUp({caretX() + 0.4f, Centre(*node).y});
  Frame();
  EXPECT_EQ(field->CaretPosition(), shown);

  // Deleting until the line fits again brings the text back to the start.
  Key(KeyCode::End);
  // Removes exactly the forty W's typed above and leaves "Short", which fits without scrolling.
  for (int i = 0; i < 40; ++i) Key(KeyCode::Backspace);
  EXPECT_EQ(field->GetText(), "Short");
  EXPECT_EQ(field->TextScroll(), 0.0f);
}

TEST_F(InputFieldTest, AnUnfocusedLongLineShowsItsBeginningWhateverItsAlignment) {
  for (const TextAnchor alignment : {TextAnchor::MiddleLeft, TextAnchor::MiddleCenter}) {
    SCOPED_TRACE(static_cast<int>(alignment));
    label->alignment = alignment;
    field->SetText(std::string(40, 'W'));
    Focus();
    // End brings the far end of the line into view, so the check below fails if ending the edit
    // leaves the scroll where it was.
    Key(KeyCode::End);
    Key(KeyCode::Enter);
    ASSERT_FALSE(field->IsFocused());
    const Rect view = label->Node().Rect().rect;
    const float start = label->LineOrigin(label->CurrentLayout(), 0, view).x;
    // The text is drawn at its line origin less the scroll. Comparing that with the view's left
    // edge works for both alignments, wherever each puts the origin.
    EXPECT_FLOAT_EQ(start - field->TextScroll(), view.x);
  }
}

TEST_F(InputFieldTest, ANonInteractableFieldCannotBeFocused) {
  field->interactable = false;
  Focus();
  EXPECT_FALSE(field->IsFocused());
  // The tap must not reach the host either, or text input would start with no field to take it.
  EXPECT_EQ(host.starts, 0);
}

}  // namespace
}  // namespace engine::testing
