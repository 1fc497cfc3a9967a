#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_system.h"
#include "tests/fixtures/ui/chat_view.h"
#include "tests/fixtures/ui/pictures.h"

namespace bench {

// A scratch folder of this run, named for the bench and what it holds.
inline std::filesystem::path ScratchFolder(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("unread_" + name + "_" + std::to_string(::getpid()));
}

// The chat screen the frame benches measure: an engine with its interface system and a chat
// of `bubbles` game-shaped bubbles (6 nodes each) on a canvas, its pictures in a scratch
// folder that goes with it; drawn once StartDrawing attaches the offscreen renderer.
class ChatScreen {
 public:
  ChatScreen(const std::string& folder, int bubbles, bool keepToBottom)
      : folder_(ScratchFolder(folder)) {
    engine::Log::SetConsoleEnabled(false);
    pictures_ = engine::fixtures::MakePictures(catalogue_, folder_);
    engine::Scene& scene = engine_.CreateScene("Chat");
    engine::SceneNode& canvas = engine::fixtures::Stretch(scene.CreateNode("Canvas"));
    view_ = engine::fixtures::MakeChatScreen(canvas, bubbles,
                                             {pictures_.roundedBox, pictures_.disc}, keepToBottom);
  }
  ~ChatScreen() {
    render_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ChatScreen(const ChatScreen&) = delete;
  ChatScreen& operator=(const ChatScreen&) = delete;

  engine::RenderSystem& StartDrawing(bool cacheLayers = false) {
    render_ = engine::RenderSystem::CreateOffscreen(engine_, ui_, 540, 960);
    render_->SetLayerCaching(cacheLayers);
    return *render_;
  }
  // The chat's forced rebuild of its list, which it asks for every frame.
  void Rebuild() { engine::LayoutRebuilder::ForceRebuild(*view_.content); }
  void Step() { engine_.Step(1.0 / 60.0); }
  // The chat's own frame: its list rebuilt, then the engine's frame.
  void Frame() {
    Rebuild();
    Step();
  }
  // 3 px towards the end, turning back at either end.
  void Scroll() {
    const float offset = view_.scroll->ScrollOffset();
    if (offset >= view_.scroll->MaxScrollOffset()) step_ = -3.0f;
    if (offset <= 0.0f) step_ = 3.0f;
    view_.scroll->ScrollBy(step_);
  }
  engine::UiSystem& Ui() { return ui_; }

 private:
  std::filesystem::path folder_;
  engine::AssetCatalogue catalogue_;
  engine::fixtures::Pictures pictures_;
  engine::Engine engine_;
  engine::UiSystem ui_{engine_};
  std::unique_ptr<engine::RenderSystem> render_;
  engine::fixtures::ChatView view_;
  float step_ = 3.0f;
};

}  // namespace bench
