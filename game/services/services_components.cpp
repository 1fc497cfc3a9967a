/*
 * Gives the components of the game's services their names in the engine's registry, together with
 * the fields and methods that can be reached by name. Each registration is one chain that starts
 * with Register and ends at its semicolon, and each Field or Method call ties a string to a member
 * of that component. The compiler checks the member but not the string, so renaming a member in
 * C++ leaves its registered name as it was. Members that code fills or attaches at run time are
 * mostly left out, as the profile's name and the switches' state show.
 */
#include "game/services/services_components.h"

#include <string>
#include <utility>

#include "engine/data/component_registry.h"
#include "engine/ui/transition_settings_field.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/behaviours/fading_notice.h"
#include "game/services/behaviours/hint_toggle.h"
#include "game/services/behaviours/image_animator.h"
#include "game/services/behaviours/interact_with_first_child.h"
#include "game/services/behaviours/keep_at_bottom.h"
#include "game/services/behaviours/random_time_text.h"
#include "game/services/options/captions_option.h"
#include "game/services/options/game_manager.h"
#include "game/services/options/reduced_motion_option.h"
#include "game/services/options/text_size_option.h"
#include "game/services/options/text_size_scaler.h"
#include "game/services/profile/profile_manager.h"
#include "game/services/settings/patreon_button.h"
#include "game/services/settings/reset_game_manager.h"
#include "game/services/settings/settings_manager.h"
#include "game/services/status/clock_display.h"
#include "game/services/status/new_messages_tracker.h"
#include "game/services/theme/accent_tint.h"
#include "game/services/theme/theme_accent.h"
#include "game/services/title/disclaimer_manager.h"
#include "game/services/title/typewriter_effect.h"
#include "game/services/title/username_generator.h"

namespace game {
namespace {

// Every stored switch takes the same scene fields, from the class they all share.
template <class Switch>
void RegisterStoredSwitch(engine::ComponentRegistry& registry, std::string name) {
  // The switch type cannot be deduced from the arguments, so each call names it. The members
  // belong to StoredSwitch, so the type must derive from it, and a field added there needs
  // registering just once, here. Toggle is not registered because OnStart attaches it to the
  // button in code.
  registry.Register<Switch>(std::move(name))
      .Field("switchButton", &StoredSwitch::switchButton)
      .Field("switchTrack", &StoredSwitch::switchTrack)
      .Field("switchKnob", &StoredSwitch::switchKnob)
      .Field("stateText", &StoredSwitch::stateText)
      .Field("onColor", &StoredSwitch::onColor)
      .Field("offColor", &StoredSwitch::offColor);
}

}  // namespace

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  registry.Register<AccentTint>("AccentTint")
      .Field("image", &AccentTint::image)
      .Field("label", &AccentTint::label)
      .Field("tintImage", &AccentTint::tintImage);
  // Made by the first widget that follows it; registered so that it has a name.
  registry.Register<ThemeAccent>("ThemeAccent");
  // Four audio source fields stand beside three mixer groups and three sliders, so the sets do not
  // pair up one to one.
  registry.Register<AudioManager>("AudioManager")
      .Field("clickSound", &AudioManager::clickSound)
      .Field("messageSound", &AudioManager::messageSound)
      .Field("buttonAudioSource", &AudioManager::buttonAudioSource)
      .Field("messageAudioSource", &AudioManager::messageAudioSource)
      .Field("musicAudioSource", &AudioManager::musicAudioSource)
      .Field("dialogueAudioSource", &AudioManager::dialogueAudioSource)
      .Field("musicMixerGroup", &AudioManager::musicMixerGroup)
      .Field("effectsMixerGroup", &AudioManager::effectsMixerGroup)
      .Field("dialogueMixerGroup", &AudioManager::dialogueMixerGroup)
      .Field("musicSlider", &AudioManager::musicSlider)
      .Field("soundEffectsSlider", &AudioManager::soundEffectsSlider)
      .Field("dialogueSlider", &AudioManager::dialogueSlider)
      .Method("SetMusicVolume", &AudioManager::SetMusicVolume)
      .Method("SetSoundEffectsVolume", &AudioManager::SetSoundEffectsVolume)
      .Method("SetDialogueVolume", &AudioManager::SetDialogueVolume)
      .Method("PlayClickSound", &AudioManager::PlayClickSound)
      .Method("PlayMessageSound", &AudioManager::PlayMessageSound);

  // The chatSpeed member is left out because its value belongs to the preference store, not to a
  // scene. A scene may leave gameVersion alone to keep the project's version.
  registry.Register<GameManager>("GameManager")
      .Field("devMode", &GameManager::devMode)
      .Field("chatSpeedSlider", &GameManager::chatSpeedSlider)
      .Field("quitButton", &GameManager::quitButton)
      .Field("gameVersion", &GameManager::gameVersion)
      .Field("versionText", &GameManager::versionText)
      .Field("gameVersionImage", &GameManager::gameVersionImage)
      .Field("versionBadgeSprite", &GameManager::versionBadgeSprite)
      .Method("UpdateChatSpeed", &GameManager::UpdateChatSpeed)
      .Method("QuitGame", &GameManager::QuitGame)
      .Method("SetQuitButtonVisibility", &GameManager::SetQuitButtonVisibility);

  // Fields only: no method of this component can be reached by name.
  registry.Register<ClockDisplay>("ClockDisplay")
      .Field("clockText", &ClockDisplay::clockText)
      .Field("dateText", &ClockDisplay::dateText)
      .Field("startTime", &ClockDisplay::startTime);

  registry.Register<NewMessagesTracker>("NewMessagesTracker")
      .Field("inboxObject", &NewMessagesTracker::inboxObject)
      .Field("notification", &NewMessagesTracker::notification)
      .Method("CheckInboxMessages", &NewMessagesTracker::CheckInboxMessages);

  // playerName is not a field because LoadProfileData assigns it in any case, so a value from the
  // scene would be lost. The handlers for typing and picking are private and attached by OnStart,
  // so no method is named here. The order of profilePictureButtons matters, since the store keeps
  // a position in that list.
  registry.Register<ProfileManager>("ProfileManager")
      .Field("nameInputField", &ProfileManager::nameInputField)
      .Field("profilePictureButtons", &ProfileManager::profilePictureButtons)
      .Field("selectionMarker", &ProfileManager::selectionMarker);

  // The title screen's effects and the small behaviours the scenes attach to their widgets.
  registry.Register<TypewriterEffect>("TypewriterEffect")
      .Field("textDisplay", &TypewriterEffect::textDisplay)
      .Field("typingSpeed", &TypewriterEffect::typingSpeed)
      .Field("deleteSpeed", &TypewriterEffect::deleteSpeed)
      .Field("displayTime", &TypewriterEffect::displayTime)
      .Field("pauseBeforeTyping", &TypewriterEffect::pauseBeforeTyping)
      .Field("messages", &TypewriterEffect::messages)
      .Field("currentMessageIndex", &TypewriterEffect::currentMessageIndex);

  registry.Register<UsernameGenerator>("UsernameGenerator")
      .Field("textLabel", &UsernameGenerator::textLabel)
      .Field("usernames", &UsernameGenerator::usernames);

  // GameManager registers a QuitGame too. The two do not clash in meaning, since each name belongs
  // to the chain of its own component.
  registry.Register<DisclaimerManager>("DisclaimerManager")
      .Field("disclaimerFadeGroup", &DisclaimerManager::disclaimerFadeGroup)
      .Field("acceptButton", &DisclaimerManager::acceptButton)
      .Field("disclaimerScreen", &DisclaimerManager::disclaimerScreen)
      .Method("AcceptDisclaimer", &DisclaimerManager::AcceptDisclaimer)
      .Method("QuitGame", &DisclaimerManager::QuitGame);

  registry.Register<RandomTimeText>("RandomTimeText")
      .Field("textLabel", &RandomTimeText::textLabel);

  // SetIndex and Draw are passed as member addresses, so adding an overload under either name can
  // make the address ambiguous here.
  registry.Register<ImageAnimator>("ImageAnimator")
      .Field("sprites", &ImageAnimator::sprites)
      .Field("loop", &ImageAnimator::loop)
      .Field("speedModifier", &ImageAnimator::speedModifier)
      .Field("spriteRenderer", &ImageAnimator::spriteRenderer)
      .Field("randomStartingFrame", &ImageAnimator::randomStartingFrame)
      .Method("SetIndex", &ImageAnimator::SetIndex)
      .Method("Draw", &ImageAnimator::Draw);

  // Registered by name alone: a scene can attach it but has no field to set on it.
  registry.Register<InteractWithFirstChild>("InteractWithFirstChild");

  registry.Register<HintToggle>("HintToggle")
      .Field("hintObject", &HintToggle::hintObject)
      .Method("EnableHint", &HintToggle::EnableHint)
      .Method("DisableHint", &HintToggle::DisableHint);

  registry.Register<PatreonButton>("PatreonButton")
      .Field("patreonUrl", &PatreonButton::patreonUrl)
      .Method("OpenPatreonPage", &PatreonButton::OpenPatreonPage);

  registry.Register<FadingNotice>("FadingNotice")
      .Field("fadeGroup", &FadingNotice::fadeGroup)
      .Field("fadeInTime", &FadingNotice::fadeInTime)
      .Field("holdTime", &FadingNotice::holdTime)
      .Field("fadeOutTime", &FadingNotice::fadeOutTime)
      .Method("Show", &FadingNotice::Show);

  // SetTextSize is left out because OnStart attaches it to the slider; binding it a second time
  // would store and flush each change twice. The scene need not set the slider's range either, as
  // OnStart makes it 0 to 2 in whole steps.
  registry.Register<TextSizeOption>("TextSizeOption")
      .Field("textSizeSlider", &TextSizeOption::textSizeSlider)
      .Field("sizeNameText", &TextSizeOption::sizeNameText);

  // No fields are needed: the scaler works on the subtree of its own node and takes the authored
  // sizes from the labels themselves. Calling ApplyTextSize by name sizes labels added since the
  // last pass even when the stored step is unchanged, which OnUpdate would not do.
  registry.Register<TextSizeScaler>("TextSizeScaler")
      .Method("ApplyTextSize", &TextSizeScaler::ApplyTextSize);

  // The name given here is also written in kReducedMotionSetting, where the report of unset
  // references takes it from, so the two strings have to be changed together.
  RegisterStoredSwitch<ReducedMotionOption>(registry, "ReducedMotionOption");
  RegisterStoredSwitch<CaptionsOption>(registry, "CaptionsOption");

  registry.Register<SettingsManager>("SettingsManager")
      .Field("targetImage", &SettingsManager::targetImage)
      .Field("buttonImage", &SettingsManager::buttonImage)
      .Field("colors", &SettingsManager::colors)
      .Field("transition", &SettingsManager::transition)
      .Field("sceneName", &SettingsManager::sceneName)
      .Method("ChangeColor", &SettingsManager::ChangeColor)
      .Method("ResetGame", &SettingsManager::ResetGame);

  // The ResetGame method is registered on SettingsManager; this component offers just the two
  // methods for confirmOrDeny.
  registry.Register<ResetGameManager>("ResetGameManager")
      .Field("confirmOrDeny", &ResetGameManager::confirmOrDeny)
      .Method("EnableConfirmOrDeny", &ResetGameManager::EnableConfirmOrDeny)
      .Method("DisableConfirmOrDeny", &ResetGameManager::DisableConfirmOrDeny);

  // Has neither fields nor methods to name, like InteractWithFirstChild, but still needs its line
  // here to have a name in the registry.
  registry.Register<KeepAtBottom>("KeepAtBottom");
}

}  // namespace game
