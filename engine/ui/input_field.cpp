/*
 * Keeps a field's text with a caret and an anchor, and turns keys, typed text, taps and drags into
 * edits and selections. Edits end in Assign, which stores the text, brings both offsets back
 * inside it, updates the label and placeholder, and raises the change event last. Focus changes go
 * through the UI system when there is one, and SetFocusedState does the actual switch. Caret,
 * selection and hit positions are worked out on each call from the label's current layout, shifted
 * by ScrollFor. That shift starts from the scroll that RefreshVisuals stored last.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/text_input_host.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

bool IsControl(char32_t cp) {
  return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
}

// Where the laid-out text of a field sits: an empty field still has one line, for the caret.
// `scroll` moves it to the left.
struct Placement {
  // Borrowed from the label, so a Placement is only for use within the call that made it.
  const TextLayout* layout;
  Rect rect;
  float top;
  float scroll = 0.0f;
};

Placement Place(const Text& label, float scroll = 0.0f) {
  const TextLayout& layout = label.CurrentLayout();
  const Rect& rect = label.Node().Rect().rect;
  const float block = std::max(layout.height, layout.lineHeight);
  return {&layout, rect, rect.y + (rect.height - block) * AnchorFraction(label.alignment, 1),
          scroll};
}

float LineX(const Text& label, const Placement& at, std::size_t line) {
  const float width = line < at.layout->lines.size() ? at.layout->lines[line].width : 0.0f;
  return at.rect.x + (at.rect.width - width) * AnchorFraction(label.alignment, 0) - at.scroll;
}

}  // namespace

// Only kept characters use up room: "a", a line feed, "bc" with room for 2 gives "ab".
std::string InputField::Clean(std::string_view text, std::size_t room) const {
  std::string out;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size() && count < room;) {
    const char32_t cp = utf8::Next(text, pos);
    if (IsControl(cp)) continue;
    utf8::Append(out, cp);
    ++count;
  }
  return out;
}

void InputField::SetText(const std::string& text) {
  Assign(Clean(text, characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : SIZE_MAX),
         true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  Assign(Clean(text, characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : SIZE_MAX),
         false);
}

// The comparison has to come before the move, which replaces the old text.
void InputField::Assign(std::string text, bool notify) {
  const bool changed = text != text_;
  text_ = std::move(text);
  // SelectedText takes a substring from these offsets, which throws if the start lies past the
  // end, so a shorter text must pull them in.
  caret_ = std::min(caret_, text_.size());
  anchor_ = std::min(anchor_, text_.size());
  Sync();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::Sync() {
  if (Text* label = textComponent.Get()) {
    label->richText = false;
    label->text = text_;
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

// Bytes of the form 10xxxxxx continue a UTF-8 character, so the offsets step back over them: in a
// two-byte letter at the start of the text, offset 1 becomes 0.
void InputField::Select(std::size_t anchor, std::size_t caret) {
  anchor_ = std::min(anchor, text_.size());
  caret_ = std::min(caret, text_.size());
  // Offsets in the middle of a character move to its start.
  while (anchor_ > 0 && anchor_ < text_.size() && (text_[anchor_] & 0xC0) == 0x80) --anchor_;
  while (caret_ > 0 && caret_ < text_.size() && (text_[caret_] & 0xC0) == 0x80) --caret_;
}

// Needs begin <= end <= the text's size. Replacing 1 to 3 of "hello" with "ey" gives "heylo" with
// the caret at 3. The caret is set before Assign so that listeners of the change event already see
// it in its new place.
void InputField::Replace(std::size_t begin, std::size_t end, std::string_view insert) {
  std::string next = text_.substr(0, begin);
  next.append(insert);
  next.append(text_, end, std::string::npos);
  caret_ = anchor_ = begin + insert.size();
  blinkStart_ = Now();
  Assign(std::move(next), true);
}

void InputField::InsertText(std::string_view utf8Text) {
  if (!focused_ || !IsInteractable()) return;
  std::size_t room = SIZE_MAX;
  if (characterLimit > 0) {
    // The selection is about to be replaced, so its characters do not count. With a limit of 5 and
    // "bc" selected in "abcd", 2 are kept and 3 may come in.
    const std::size_t kept = utf8::CodePointCount(text_) - utf8::CodePointCount(SelectedText());
    const auto limit = static_cast<std::size_t>(characterLimit);
    // The test keeps the unsigned subtraction from wrapping when the text is already at or over
    // the limit.
    room = kept >= limit ? 0 : limit - kept;
  }
  const std::string insert = Clean(utf8Text, room);
  // Nothing typeable (or a full field): the selection stays as it was.
  if (insert.empty()) return;
  Replace(SelectionBegin(), SelectionEnd(), insert);
}

void InputField::HandleKey(KeyCode key, bool shift, TextInputHost* host) {
  if (!focused_) return;
  // This view looks into text_ and is stale once Replace has run, so the cases use it only to work
  // out the offsets they pass on.
  const std::string_view text = text_;
  auto moveTo = [&](std::size_t offset) {
    caret_ = offset;
    // With Shift the anchor stays behind, and the span between it and the caret becomes the
    // selection.
    if (!shift) anchor_ = offset;
    blinkStart_ = Now();
  };
  switch (key) {
    case KeyCode::Backspace:
      if (!IsInteractable()) return;
      if (HasSelection()) {
        Replace(SelectionBegin(), SelectionEnd(), {});
      } else if (caret_ > 0) {
        Replace(utf8::PreviousBoundary(text, caret_), caret_, {});
      }
      break;
    case KeyCode::Delete:
      if (!IsInteractable()) return;
      if (HasSelection()) {
        Replace(SelectionBegin(), SelectionEnd(), {});
      } else if (caret_ < text_.size()) {
        Replace(caret_, utf8::NextBoundary(text, caret_), {});
      }
      break;
    // An arrow without Shift collapses a selection to its edge on that side; otherwise it
    // steps over one letter.
    case KeyCode::Left:
      moveTo(HasSelection() && !shift ? SelectionBegin() : utf8::PreviousBoundary(text, caret_));
      break;
    case KeyCode::Right:
      moveTo(HasSelection() && !shift ? SelectionEnd() : utf8::NextBoundary(text, caret_));
      break;
    case KeyCode::Home:
      moveTo(0);
      break;
    case KeyCode::End:
      moveTo(text_.size());
      break;
    case KeyCode::SelectAll:
      Select(0, text_.size());
      break;
    case KeyCode::Copy:
      if (host && HasSelection()) host->SetClipboardText(std::string(SelectedText()));
      break;
    case KeyCode::Cut:
      if (!IsInteractable() || !HasSelection()) return;
      // The copy must come first, since Replace removes the selected text.
      if (host) host->SetClipboardText(std::string(SelectedText()));
      Replace(SelectionBegin(), SelectionEnd(), {});
      break;
    case KeyCode::Paste:
      if (host) InsertText(host->ClipboardText());
      break;
    case KeyCode::Enter:
      Unfocus();
      break;
    case KeyCode::Escape:
    case KeyCode::Back:
      Unfocus();
      break;
  }
}

// CaretVisible compares its argument with times taken here, so callers must pass the same unscaled
// clock.
double InputField::Now() const {
  return HasEngine() ? GetEngine().Clock().UnscaledTime() : 0.0;
}

void InputField::Focus() {
  if (focused_ || !IsInteractable()) return;
  UiSystem* ui = HasEngine() ? GetEngine().Service<UiSystem>() : nullptr;
  // The UI system records which control has focus, so it is asked to make the change; without one
  // the field switches its own state.
  if (ui) {
    ui->SetFocus(this);
  } else {
    SetFocusedState(true);
  }
}

void InputField::Unfocus() {
  if (!focused_) return;
  UiSystem* ui = HasEngine() ? GetEngine().Service<UiSystem>() : nullptr;
  // The system's focus is cleared only if it is this field, so another control's focus is left
  // alone.
  if (ui && ui->Focused() == this) {
    ui->SetFocus(nullptr);
  } else {
    SetFocusedState(false);
  }
}

// Returning when nothing changes means onEndEdit is raised once for each loss of focus. It comes
// last, when the selection and scroll are already reset.
void InputField::SetFocusedState(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  if (focused_) {
    caret_ = anchor_ = text_.size();
    blinkStart_ = Now();
  } else {
    anchor_ = caret_;
    scroll_ = 0.0f;
    onEndEdit.Invoke(text_);
  }
}

void InputField::OnCreate() {
  // Text from a scene file arrives unchecked; it obeys the same rules as typed text.
  text_ = Clean(text_, characterLimit > 0 ? static_cast<std::size_t>(characterLimit) : SIZE_MAX);
}

void InputField::OnEnable() {
  Sync();
}

// Disabling a focused field ends the edit, so onEndEdit is raised here too.
void InputField::OnDisable() {
  Selectable::OnDisable();
  Unfocus();
}

void InputField::RefreshVisuals(bool groupsInteractable) {
  Selectable::RefreshVisuals(groupsInteractable);
  if (Text* label = textComponent.Get(); label && label->text != text_) {
    // Something wrote to the label directly; the field's own text wins.
    label->text = text_;
  }
  if (Graphic* hint = placeholder.Get(); hint && hint->Enabled() != text_.empty())
    hint->SetEnabled(text_.empty());
  // The const queries work out the scroll without saving it; storing it here gives the next call
  // its starting point.
  scroll_ = TextScroll();
}

std::size_t InputField::OffsetAt(Vec2 position) const {
  const Text* label = textComponent.Get();
  if (!label) return text_.size();
  const Placement at = Place(*label, ScrollFor(*label));
  // Without this return, size() - 1 below would wrap around for an empty layout.
  if (at.layout->lines.empty()) return 0;
  const float row = (position.y - at.top) / std::max(1.0f, at.layout->lineHeight);
  const auto line = static_cast<std::size_t>(
      std::clamp(std::floor(row), 0.0f, static_cast<float>(at.layout->lines.size() - 1)));
  return XToOffset(*at.layout, line, position.x - LineX(*label, at, line), FontLibrary::Shared());
}

// Only a focused field reacts; the press that leads to focus is handled by OnClick. Setting both
// offsets here gives a following drag its fixed end, as OnDrag moves the caret alone.
void InputField::OnPointerDown(Vec2 position) {
  if (!focused_) return;
  const std::size_t offset = OffsetAt(position);
  caret_ = anchor_ = offset;
  blinkStart_ = Now();
}

void InputField::OnDrag(Vec2 position) {
  if (!focused_) return;
  caret_ = OffsetAt(position);
}

void InputField::OnClick(Vec2 position) {
  if (focused_) return;
  Focus();
  // Focus does nothing on a field that is not interactable, so the result has to be checked.
  if (!focused_) return;
  // Like a phone's text fields: the first tap selects what is there, so typing replaces a
  // default such as "You" instead of running on after it.
  if (onFocusSelectAll) {
    anchor_ = 0;
    caret_ = text_.size();
  } else {
    caret_ = anchor_ = OffsetAt(position);
  }
}

bool InputField::CaretVisible(double unscaledTime) const {
  if (!focused_ || HasSelection()) return false;
  if (caretBlinkRate <= 0.0f) return true;
  const double phase =
      std::fmod(std::max(0.0, unscaledTime - blinkStart_), static_cast<double>(caretBlinkRate));
  return phase < static_cast<double>(caretBlinkRate) * 0.5;
}

Rect InputField::CaretRect() const {
  const Text* label = textComponent.Get();
  if (!label) return {};
  const Placement at = Place(*label, ScrollFor(*label));
  const std::size_t line = LineOfOffset(*at.layout, caret_);
  const float x =
      LineX(*label, at, line) + OffsetToX(*at.layout, line, caret_, FontLibrary::Shared());
  const float top = at.top + static_cast<float>(line) * at.layout->lineHeight;
  // Centred on the character boundary, then rounded to a whole logical pixel: x 50.3 with width 2
  // gives 49.3, drawn at 49.
  return {std::round(x - caretWidth * 0.5f), top, caretWidth, at.layout->lineHeight};
}

void InputField::SelectionRects(std::vector<Rect>& out) const {
  const Text* label = textComponent.Get();
  if (!label || !HasSelection()) return;
  const Placement at = Place(*label, ScrollFor(*label));
  const std::size_t begin = SelectionBegin();
  const std::size_t end = SelectionEnd();
  FontLibrary& fonts = FontLibrary::Shared();
  for (std::size_t i = 0; i < at.layout->lines.size(); ++i) {
    const TextLine& line = at.layout->lines[i];
    // A selection that starts exactly at a line's end gets past this test, but its zero width is
    // dropped below.
    if (end <= line.begin || begin > line.end) continue;
    const float x0 = OffsetToX(*at.layout, i, std::max<std::size_t>(begin, line.begin), fonts);
    const float x1 = OffsetToX(*at.layout, i, std::min<std::size_t>(end, line.end), fonts);
    if (x1 <= x0) continue;
    const float left = LineX(*label, at, i);
    out.push_back({left + x0, at.top + static_cast<float>(i) * at.layout->lineHeight, x1 - x0,
                   at.layout->lineHeight});
  }
}

float InputField::TextScroll() const {
  const Text* label = textComponent.Get();
  return label ? ScrollFor(*label) : 0.0f;
}

float InputField::ScrollFor(const Text& label) const {
  // Placed without scroll on purpose, because the scroll is what is being worked out.
  const Placement at = Place(label);
  if (at.layout->lines.empty()) return 0.0f;
  const std::size_t line = focused_ ? LineOfOffset(*at.layout, caret_) : 0;
  const float width = at.layout->lines[line].width;
  // Beyond this point the line is wider than the label, which also keeps the lower bound of the
  // last clamp from exceeding the upper.
  if (width <= at.rect.width) return 0.0f;
  const float left = at.rect.x;
  const float right = at.rect.Right();
  const float start = LineX(label, at, line);
  // Unfocused, the beginning shows. Focused, the kept scroll moves only as far as the caret
  // needs, and never so far that the view has room left over at the text's end.
  float scroll = focused_ ? scroll_ : start - left;
  if (focused_) {
    const float caret = start + OffsetToX(*at.layout, line, caret_, FontLibrary::Shared());
    scroll = std::clamp(scroll, caret - right, caret - left);
  }
  // In that example the limits are 0 and 150. For right-aligned text start is -150, so the limits
  // are -150 and 0, and a negative scroll moves the text right to show its beginning.
  return std::clamp(scroll, start - left, start + width - right);
}

Rect InputField::TextClip() const {
  const Text* label = textComponent.Get();
  if (!label) return Node().Rect().rect;
  const Rect& text = label->Node().Rect().rect;
  const Rect& field = Node().Rect().rect;
  // Spans both the label and the field in height, so a label taller than its field is not cut.
  const float top = std::min(text.y, field.y);
  const float bottom = std::max(text.Bottom(), field.Bottom());
  return {text.x - caretWidth, top, text.width + 2.0f * caretWidth, bottom - top};
}

}  // namespace engine
