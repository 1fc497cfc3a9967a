#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/ui/input_event.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text_input_host.h"

namespace engine {

class InputField;
class Selectable;

// The interface toolkit's part of the frame. In the input phase it hands the queued pointer,
// wheel, key and text events to the controls; in the layout phase it shows each control's
// state on its graphic and lays out every interface tree over a canvas of fixed logical size
// (540 x 960, portrait, unless told otherwise). The window scales that canvas to the screen.
//
// Constructing it adds it to the engine's systems and offers it as the engine's UiSystem
// service (for focus and pointer visibility); destroying it undoes both.
class UiSystem : public EngineSystem {
 public:
  static constexpr Vec2 kDefaultCanvasSize{540.0f, 960.0f};

  explicit UiSystem(Engine& engine, Vec2 canvasSize = kDefaultCanvasSize);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Vec2 CanvasSize() const { return canvasSize_; }
  Rect CanvasRect() const { return {0.0f, 0.0f, canvasSize_.x, canvasSize_.y}; }

  // Filled by the platform layer (or a test); emptied in the next input phase.
  InputQueue& Input() { return input_; }
  const PointerInput& Pointer() const { return pointer_; }

  // Whether the mouse pointer should be shown; the window applies it every frame.
  bool PointerVisible() const { return pointerVisible_; }
  void SetPointerVisible(bool visible) { pointerVisible_ = visible; }

  // The input field that takes the keyboard, or null. Focusing one starts text input (the
  // on-screen keyboard on a device); focusing none stops it.
  InputField* Focused() const;
  void SetFocus(InputField* field);

  // Null restores SDL's text input and clipboard. The host must outlive this system.
  void SetTextInputHost(TextInputHost* host);

  // Runs the input or layout phase now (the frame does this by itself).
  void ProcessInput();
  void LayoutNow();

  void OnInput(Engine& engine) override;
  void OnLayout(Engine& engine) override;
  // A focused field's caret blinks: every frame while the keyboard is up.
  double NextFrameDue(const Engine& engine) const override;

 private:
  void Dispatch(const InputEvent& event);
  void HandleKey(const InputEvent& event);
  TextInputHost& Host() { return host_ ? *host_ : sdlHost_; }

  Engine& engine_;
  Vec2 canvasSize_;
  InputQueue input_;
  PointerInput pointer_;
  // One pass per interface tree, so that each finds its own last run to compare with (a scene
  // has several top nodes). Matched to the trees by their top node; a pass whose tree is gone
  // is dropped.
  struct TreePass {
    const SceneNode* root;
    std::unique_ptr<LayoutPass> pass;
  };
  std::vector<TreePass> passes_;
  std::vector<TreePass> nextPasses_;
  std::vector<SceneNode*> roots_;
  Ref<InputField> focused_;
  SdlTextInputHost sdlHost_;
  TextInputHost* host_ = nullptr;
  bool pointerVisible_ = true;
};

}  // namespace engine
