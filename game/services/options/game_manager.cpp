#include "game/services/options/game_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "engine/platform/application.h"
#include "game/services/options/launch_options.h"
#include "engine/core/unset_references.h"

namespace game {

namespace {

// NaN, which a slider never sends but a damaged preference file may hold, counts as the lowest
// speed: the chat's pauses are computed from this value.
float ClampChatSpeed(float speed) {
  if (!(speed >= GameManager::kMinChatSpeed)) return GameManager::kMinChatSpeed;
  return std::min(speed, GameManager::kMaxChatSpeed);
}

}  // namespace

GameManager::GameManager() : gameVersion(ProjectVersion()) {}

std::string_view GameManager::ProjectVersion() {
  return UNREAD_PROJECT_VERSION;
}

void GameManager::OnCreate() {
  // A newcomer goes on, its object already hidden: it positions its scene's slider and attaches
  // the handler, which the hand-over then points at the kept manager.
  ClaimInstance(engine::NewcomerRule::DestroyAndFinishCreation, engine::Lifetime::AcrossLoads);
  if (const auto* launch = GetEngine().Service<LaunchOptions>(); launch && launch->fast)
    devMode = true;
  engine::ReportUnsetReferences("GameManager",
                        {{"quitButton", bool(quitButton)}, {"versionText", bool(versionText)}});

  if (!chatSpeedSlider) chatSpeedSlider = GetEngine().FindFirst<engine::Slider>();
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
  ShowVersionAndQuitButton();
}

// The slider needs nothing here: the newcomer bound it before it went.
void GameManager::OnHandOver(const engine::HandOver& handOver) {
  if (handOver.AdoptedAny()) ShowVersionAndQuitButton();
}

void GameManager::ShowVersionAndQuitButton() {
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
