#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/control_event.h"
#include "engine/ui/input_event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class ComponentRegistry;
class TextInputHost;

// A one-line text input field. A click focuses it; while focused it takes the keyboard's text
// input, the editing keys and paste, shows a caret and a selection. Its text is shown by
// `textComponent` (as plain text: a typed "<b>" stays visible) and `placeholder` is shown
// while it is empty. `onValueChanged` is raised on every change of the text, also when code
// sets it; `onEndEdit` when it loses focus. Offsets are byte offsets at character boundaries.
//
// A line longer than the label is wide scrolls sideways under it: while focused, just far
// enough to keep the caret in view; otherwise it shows its beginning. Whatever lies beyond the
// label's sides is not drawn (see TextClip), so a long text never spills out of the field.
class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  bool onFocusSelectAll = true;  // the focusing tap selects the whole text
  int characterLimit = 0;  // in characters (code points); 0 for none
  Color caretColor{0.1f, 0.1f, 0.1f, 1.0f};
  Color selectionColor{0.65f, 0.8f, 1.0f, 0.75f};
  float caretWidth = 2.0f;
  float caretBlinkRate = 0.85f;  // seconds per on-off cycle; 0 keeps the caret on
  ControlEvent<std::string> onValueChanged;
  ControlEvent<std::string> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Malformed UTF-8 becomes U+FFFD, line breaks and other control characters are dropped and
  // the character limit applies; raises onValueChanged when the result differs.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  bool IsFocused() const { return focused_; }
  void Focus();
  void Unfocus();

  std::size_t CaretPosition() const { return caret_; }
  std::size_t SelectionBegin() const { return std::min(anchor_, caret_); }
  std::size_t SelectionEnd() const { return std::max(anchor_, caret_); }
  bool HasSelection() const { return anchor_ != caret_; }
  std::string_view SelectedText() const {
    return std::string_view(text_).substr(SelectionBegin(), SelectionEnd() - SelectionBegin());
  }
  void Select(std::size_t anchor, std::size_t caret);

  // Editing while focused, as the UI system routes keyboard input.
  void InsertText(std::string_view utf8);
  void HandleKey(KeyCode key, bool shift, TextInputHost* host);

  // For drawing, in canvas coordinates; the caret and selection are already scrolled.
  bool CaretVisible(double unscaledTime) const;
  Rect CaretRect() const;
  void SelectionRects(std::vector<Rect>& out) const;
  // How far the label's text is moved to the left to keep the caret in view (0 while it fits).
  float TextScroll() const;
  // The part of the canvas the field's text, caret and selection may cover: the label's width
  // (and a caret's width either side, so a caret at an edge is whole) by the field's height.
  Rect TextClip() const;

  void OnPointerDown(Vec2 position) override;
  void OnDrag(Vec2 position) override;
  void OnClick(Vec2 position) override;
  bool TakesDrag() const override { return focused_; }
  void RefreshVisuals(bool groupsInteractable) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  friend void RegisterUiComponents(ComponentRegistry& registry);  // writes text_ from files

  struct Metrics;
  std::string Clean(std::string_view text, std::size_t room) const;
  void Replace(std::size_t begin, std::size_t end, std::string_view insert);
  void Assign(std::string text, bool notify);
  void Sync();
  std::size_t OffsetAt(Vec2 position) const;
  float ScrollFor(const Text& label) const;
  double Now() const;
  void SetFocusedState(bool focused);

  std::string text_;
  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0.0;
  // The scroll kept from the last layout, so that the text only moves when the caret would
  // leave the view; TextScroll() corrects it for what changed since.
  float scroll_ = 0.0f;
};

}  // namespace engine
