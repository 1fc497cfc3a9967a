#include "game/services/game_manager.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/platform/application.h"
#include "game/services/launch_options.h"
#include "game/services/unset_references.h"

namespace game {

namespace {

engine::Ref<GameManager>& RegisteredInstance() {
  static engine::Ref<GameManager> instance;
  return instance;
}

// NaN, which a slider never sends but a damaged preference file may hold, counts as the lowest
// speed: the chat's pauses are computed from this value.
float ClampChatSpeed(float speed) {
  if (!(speed >= GameManager::kMinChatSpeed)) return GameManager::kMinChatSpeed;
  return std::min(speed, GameManager::kMaxChatSpeed);
}

engine::Slider* FirstSliderIn(const engine::SceneNode& node) {
  if (!node.ActiveSelf() || node.IsDestroyRequested()) return nullptr;
  if (auto* slider = node.GetComponent<engine::Slider>()) return slider;
  for (const auto& child : node.Children())
    if (engine::Slider* found = FirstSliderIn(*child)) return found;
  return nullptr;
}

// The first slider on an active node of the loaded scenes (kept-across-loads scene first, then
// by scene order, depth first). Unlike Engine::FindFirst it also sees the nodes of the scene
// being built that have not been activated yet: those after this manager in the hierarchy.
engine::Slider* FindFirstSlider(engine::Engine& engine) {
  std::vector<engine::Scene*> scenes{&engine.PersistentScene()};
  for (const auto& scene : engine.LoadedScenes()) scenes.push_back(scene.get());
  for (engine::Scene* scene : scenes)
    for (const auto& top : scene->Root().Children())
      if (engine::Slider* found = FirstSliderIn(*top)) return found;
  return nullptr;
}

}  // namespace

GameManager::GameManager() : gameVersion(ProjectVersion()) {}

GameManager* GameManager::Instance() {
  return RegisteredInstance().Get();
}

std::string_view GameManager::ProjectVersion() {
  return UNREAD_PROJECT_VERSION;
}

void GameManager::OnCreate() {
  if (Instance() == nullptr) {
    RegisteredInstance() = this;
    GetEngine().KeepAcrossLoads(Node());
  } else {
    GetEngine().Destroy(Node());
  }
  if (const auto* launch = GetEngine().Service<LaunchOptions>(); launch && launch->fast)
    devMode = true;
  ReportUnsetReferences("GameManager",
                        {{"quitButton", bool(quitButton)}, {"versionText", bool(versionText)}});

  if (!chatSpeedSlider) chatSpeedSlider = FindFirstSlider(GetEngine());
  const engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>();
  if (store == nullptr)
    engine::Log::Warning("GameManager: there is no preference store; the chat speed is not kept.");
  // Only clamped values are ever written, but the file is the player's to edit.
  chatSpeed = ClampChatSpeed(store != nullptr ? store->GetFloat(ChatSpeedKey, 0.0f) : 0.0f);
  if (engine::Slider* slider = chatSpeedSlider.Get()) {
    // Positioned before the handler is attached, so restoring the speed never writes it.
    slider->SetValue(chatSpeed);
    slider->onValueChanged.AddListener(this, &GameManager::UpdateChatSpeed);
  }
}

void GameManager::OnStart() {
  SetQuitButtonVisibility();
  if (versionText) versionText->text = "Version " + gameVersion;
  if (gameVersionImage) gameVersionImage->picture = versionBadgeSprite;
}

void GameManager::UpdateChatSpeed(float newSpeed) {
  chatSpeed = ClampChatSpeed(newSpeed);
  engine::PreferenceStore* store =
      HasEngine() ? GetEngine().Service<engine::PreferenceStore>() : nullptr;
  if (store != nullptr) {
    store->SetFloat(ChatSpeedKey, chatSpeed);
    store->Flush();
  }
}

void GameManager::QuitGame() {
  engine::Application::Quit();
}

void GameManager::SetQuitButtonVisibility() {
  if (quitButton) quitButton->SetActive(false);
}

}  // namespace game
