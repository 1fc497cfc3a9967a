#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/core/single_instance.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/save/preference_keys.h"

namespace game {

// The game-wide options that are not audio: the chat speed (0 to 2, the settings screen's
// slider, stored and flushed at once) and the development flag that the chat runner reads. It
// also writes the version label, hides the quit button and quits on request.
//
// One lives for the whole run, kept across scene loads. A copy arriving with a later scene
// removes its own object but still finishes its creation step: it positions the slider of its
// scene at the stored speed and attaches its handler, which then reaches the kept manager; the
// manager takes the copy's controls where its own died and shows the version and hides the
// quit button there.
class GameManager final : public engine::SingleInstance<GameManager> {
 public:
  GameManager();

  // The chat runner skips its typing pause; also set by a fast start (LaunchOptions).
  bool devMode = false;
  // Left unset, the first slider of the loaded scenes is taken, whatever its role.
  engine::Ref<engine::Slider> chatSpeedSlider;
  engine::Ref<engine::SceneNode> quitButton;
  std::string gameVersion;  // the project's version unless the scene says otherwise
  engine::Ref<engine::Text> versionText;
  engine::Ref<engine::Image> gameVersionImage;  // optional
  const engine::PictureAsset* versionBadgeSprite = nullptr;
  float chatSpeed = 0.0f;  // 0 to 2

  static constexpr std::string_view ChatSpeedKey = PreferenceKeyName(PreferenceKey::ChatSpeed);
  static constexpr float kMinChatSpeed = 0.0f;
  static constexpr float kMaxChatSpeed = 2.0f;

  // The version of this build, as the project declares it.
  static std::string_view ProjectVersion();

  // The chat-speed slider's handler: clamps to 0..2, keeps, stores and flushes.
  void UpdateChatSpeed(float newSpeed);
  void QuitGame();
  void SetQuitButtonVisibility();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnHandOver(const engine::HandOver& handOver) override;

 private:
  void ShowVersionAndQuitButton();
};

}  // namespace game
