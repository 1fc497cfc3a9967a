/*
 * Assembles the parts a running game needs and takes them apart in a fixed order. Scene files are
 * read through one registry, filled before the loader is built on it. The runtime then joins
 * engine, interface, sound and stores, handing components their shared objects as engine services.
 */
#include "app/harness/game_runtime.h"

#include "engine/audio/audio_components.h"
#include "engine/ui/transition_components.h"
#include "engine/ui/ui_components.h"
#include "game/earlier/earlier_components.h"
#include "game/flow/flow_components.h"
#include "game/media/media_components.h"
#include "game/messaging/messaging_components.h"
#include "game/messaging/moderation_components.h"
#include "game/services/audio/game_mixer.h"
#include "game/services/services_components.h"

namespace unread {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  engine::RegisterUiComponents(registry);
  engine::RegisterTransitionComponents(registry);
  engine::RegisterAudioComponents(registry);
  game::RegisterFlowComponents(registry);
  game::RegisterServicesComponents(registry);
  game::RegisterMediaComponents(registry);
  game::RegisterModerationComponents(registry);
  game::RegisterEarlierComponents(registry);
  game::RegisterMessagingComponents(registry);
}

GameSceneFiles::GameSceneFiles(const engine::AssetCatalogue& catalogue) {
  RegisterGameComponents(registry_);
  loader_ = std::make_unique<engine::SceneLoader>(registry_, catalogue);
  source_ = std::make_unique<engine::SceneFileSource>(*loader_);
}

GameRuntime::GameRuntime(RuntimeParts parts)
    : launch_(parts.launch),
      preferences_(std::move(parts.preferenceFile)),
      rewriter_(parts.registry),
      audio_(std::move(parts.device)),
      engine_(std::make_unique<engine::Engine>(parts.seed)) {
  game::BuildGameMixer(audio_.Mixer());
  engine_->SetSceneSource(&parts.scenes);
  ui_ = std::make_unique<engine::UiSystem>(*engine_);
  engine::Services& services = engine_->GetServices();
  // Services get addresses, not owners. parts ends with this constructor, but its reference
  // members name objects outside it; launch is held by value, so the copy in launch_ is provided
  // instead.
  services.Provide(&preferences_);
  services.Provide(&parts.catalogue);
  services.Provide(&parts.content);
  services.Provide(&audio_);
  services.Provide(&clips_);
  services.Provide<engine::FieldRewriter>(&rewriter_);
  services.Provide(&launch_);
  services.Provide(&saveDataOwners_);
  if (parts.coverage != nullptr) services.Provide(parts.coverage);
}

GameRuntime::~GameRuntime() {
  // Reset by hand because members are destroyed only after this body: otherwise Flush would run
  // with the scenes still alive and miss preferences they set while going.
  ui_.reset();
  engine_.reset();
  Flush();
}

void GameRuntime::Step(double delta) {
  engine_->Step(delta);
  audio_.Update(delta);
}

}  // namespace unread
