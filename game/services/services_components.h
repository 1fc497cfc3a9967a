#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// "AudioManager", "GameManager", "ProfileManager", "SettingsManager" and "ResetGameManager",
// with their scene fields and the methods that controls bind (PlayClickSound, the volume
// setters, UpdateChatSpeed, QuitGame, ChangeColor, ResetGame, EnableConfirmOrDeny, ...).
// Their AudioSource fields need engine::RegisterAudioComponents, and their sliders, buttons,
// fields and images the interface toolkit's registration.
void RegisterServicesComponents(engine::ComponentRegistry& registry);

}  // namespace game
