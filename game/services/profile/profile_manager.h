#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "game/save/preference_keys.h"

namespace game {

// The profile screen: the player's display name, typed in a field, and a picture chosen from a
// fixed row of picture buttons, both remembered in the preference store (left for the platform
// to flush). The chat reads `playerName` and the picture of `profilePicture` for every bubble
// the player sends.
//
// Only the chosen button's position is stored, so reordering the buttons changes which picture
// a stored index means. An empty stored name shows as "You" without being written back.
//
// The profile is restored once, at the earliest of: the component's creation, its first-active
// step, or a reader's EnsureRestored. The screen's panel is usually hidden before its first
// frame, so the chat cannot wait for the player to open Profile to learn the name.
class ProfileManager final : public engine::Component {
 public:
  std::string playerName{kDefaultPlayerName};
  // The image widget of the chosen picture button; its picture is the player's picture.
  engine::Ref<engine::Image> profilePicture;
  engine::Ref<engine::InputField> nameInputField;
  // In display order; each shows its picture with the image widget on its own node.
  std::vector<engine::Ref<engine::Button>> profilePictureButtons;
  engine::Ref<engine::Image> selectedProfilePicture;
  // Optional: a ring or check that marks the chosen picture by more than its brightness. It
  // is moved onto the chosen button (as its last child) and shown there.
  engine::Ref<engine::SceneNode> selectionMarker;

  static constexpr std::string_view PlayerNameKey = PreferenceKeyName(PreferenceKey::PlayerName);
  static constexpr std::string_view ProfilePictureKey =
      PreferenceKeyName(PreferenceKey::ProfilePictureIndex);
  static constexpr std::string_view kDefaultPlayerName = "You";
  // The longest stored name taken, in characters (code points), above the name field's own
  // limit: a longer one (a damaged or edited preference file) is cut on load, with a warning,
  // since every bubble the player sends draws it.
  static constexpr std::size_t kMaxPlayerNameLength = 64;
  static constexpr engine::Color kChosenTint{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kPreviouslyChosenTint{0.5f, 0.5f, 0.5f, 1.0f};

 public:
  // Restores the stored name and picture if that has not happened yet, wherever the panel sits
  // and whether or not it was ever shown. Readers of playerName and profilePicture call it.
  void EnsureRestored();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void LoadProfileData();
  void OnNameInputChanged(std::string input);
  void OnProfilePictureSelected(engine::Button& clickedButton);
  void SetFieldText(const std::string& text);

  bool restored_ = false;
};

}  // namespace game
