/*
 * Restores the player's name and picture from the preference store, then writes each later edit
 * back. EnsureRestored guards the restoring, so whichever caller comes first does the work and the
 * others return at once. LoadProfileData reads the two values, and the default name and the first
 * button fill what it leaves open. OnStart attaches the field and button handlers after that, and
 * from then on they keep the public fields and the store in step.
 */
#include "game/services/profile/profile_manager.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/core/unset_references.h"
#include "engine/io/preference_store.h"

namespace game {

namespace {

engine::Image* ImageOf(const engine::Button& button) {
  return button.GetComponent<engine::Image>();
}

}  // namespace

void ProfileManager::OnCreate() {
  EnsureRestored();
}

void ProfileManager::EnsureRestored() {
  if (restored_) return;
  // Set before the work, so a call that arrives while the profile is being restored returns at
  // once.
  restored_ = true;
  LoadProfileData();
  if (playerName.empty()) {
    // Shown, not stored: the stored name stays empty until the player types again.
    playerName = kDefaultPlayerName;
    SetFieldText(playerName);
  }
  // Covers a stored index that is out of range, a button that is unset and a button without an
  // image: each leaves the selection empty.
  if (!selectedProfilePicture && !profilePictureButtons.empty() && profilePictureButtons.front())
    OnProfilePictureSelected(*profilePictureButtons.front());
}

void ProfileManager::OnStart() {
  // An empty list is reported as unset, and so is a list with a single missing button.
  bool buttonsSet = !profilePictureButtons.empty();
  for (const auto& button : profilePictureButtons) buttonsSet = buttonsSet && bool(button);
  engine::ReportUnsetReferences("ProfileManager", {{"nameInputField", bool(nameInputField)},
                                           {"profilePictureButtons", buttonsSet}});
  for (const auto& button : profilePictureButtons) {
    if (button && ImageOf(*button) == nullptr)
      engine::Log::Error("ProfileManager: the picture button '" + button->Node().Name() +
                         "' has no image.");
  }
  if (GetEngine().Service<engine::PreferenceStore>() == nullptr)
    engine::Log::Warning("ProfileManager: there is no preference store; the profile is not kept.");

  EnsureRestored();

  // Attached only now, so the restoring above stored nothing.
  if (nameInputField)
    nameInputField->onValueChanged.AddListener(this, &ProfileManager::OnNameInputChanged);
  // The handler holds references to the manager and the button and tests both at each press, since
  // either may be gone by then.
  const engine::Ref<ProfileManager> self(this);
  for (const engine::Ref<engine::Button>& button : profilePictureButtons) {
    if (!button) continue;
    button->onClick.AddListener([self, button] {
      if (self && button) self->OnProfilePictureSelected(*button);
    });
  }
}

void ProfileManager::LoadProfileData() {
  const engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>();
  playerName = store != nullptr && store->HasKey(PlayerNameKey) ? store->GetString(PlayerNameKey)
                                                                : std::string(kDefaultPlayerName);
  // The returned count is the length before the cut: a name of 70 characters keeps 64, and the
  // warning says 70.
  const std::size_t characters = engine::CutToCharacters(playerName, kMaxPlayerNameLength);
  if (characters > kMaxPlayerNameLength) {
    // Only what is shown is cut; the store keeps its value until the player types again.
    engine::Log::Warning("ProfileManager: the stored player name has " +
                         std::to_string(characters) + " characters; the first " +
                         std::to_string(kMaxPlayerNameLength) + " are used.");
  }
  SetFieldText(playerName);

  if (store == nullptr || !store->HasKey(ProfilePictureKey)) {
    if (!profilePictureButtons.empty() && profilePictureButtons.front())
      OnProfilePictureSelected(*profilePictureButtons.front());
    return;
  }
  // Out of range chooses nothing here; the first button is taken afterwards.
  const std::int32_t index = store->GetInt(ProfilePictureKey);
  // The sign is tested before the cast to an unsigned type. With four buttons, 3 picks the last,
  // while 4 and -1 pick none.
  if (index >= 0 && static_cast<std::size_t>(index) < profilePictureButtons.size()) {
    if (engine::Button* button = profilePictureButtons[static_cast<std::size_t>(index)].Get())
      OnProfilePictureSelected(*button);
  }
}

// An emptied field leaves the name empty and is stored that way; the default name is not put back
// while the player types.
void ProfileManager::OnNameInputChanged(std::string input) {
  playerName = std::move(input);
  if (engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>())
    store->SetString(PlayerNameKey, playerName);
}

void ProfileManager::OnProfilePictureSelected(engine::Button& clickedButton) {
  // The old picture is dimmed before the new one is lit, so choosing the same button again ends at
  // the full tint.
  if (selectedProfilePicture) selectedProfilePicture->color = kPreviouslyChosenTint;
  engine::Image* image = ImageOf(clickedButton);
  profilePicture = image;
  if (image != nullptr) image->color = kChosenTint;
  selectedProfilePicture = image;
  if (engine::SceneNode* marker = selectionMarker.Get()) {
    marker->SetParent(&clickedButton.Node());
    marker->SetAsLastSibling();
    marker->SetActive(true);
  }

  std::size_t position = 0;
  // Buttons are matched by identity, and the position found is what gets stored: the third button
  // gives 2.
  while (position < profilePictureButtons.size() &&
         profilePictureButtons[position].Get() != &clickedButton)
    ++position;
  if (position == profilePictureButtons.size()) return;  // not one of ours: nothing to store
  // This runs for a restored choice as well as for a press, so restoring writes the index of the
  // button it selects.
  if (engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>())
    store->SetInt(ProfilePictureKey, static_cast<std::int32_t>(position));
}

void ProfileManager::SetFieldText(const std::string& text) {
  if (nameInputField) nameInputField->SetText(text);
}

}  // namespace game
