/*
 * Checks how ProfileManager restores, changes and stores the player's name and picture. A test may
 * first write preferences to its Disk, then starts a GameRun on it, builds the profile screen and
 * steps a frame so that the manager restores its state. Input then goes through the field and the
 * buttons, and results are read from the manager, the images and the preferences. Tests of a
 * restart open a second GameRun on the same Disk after the first has ended.
 */
#include "game/services/profile/profile_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"

namespace game {
namespace {

using test::Disk;
using test::GameRun;

constexpr engine::Color kSceneTint{0.8f, 0.8f, 0.8f, 1.0f};  // what the scene gives every picture
// What a picture gets when another replaces it. It differs from kSceneTint, so the tests can tell
// a deselected picture from one never chosen.
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The profile screen: the manager, the name field and five picture buttons, each with its
// own picture.
struct ProfileRig {
  engine::Ref<ProfileManager> manager;
  engine::Ref<engine::InputField> field;
  // The image at an index sits on the same node as the manager's button at that index, unless a
  // test replaces the button.
  std::vector<engine::Ref<engine::Image>> images;
};

// Runs while the scene is being built, so the field and buttons are connected before the manager's
// first frame, which uses them to restore the profile.
ProfileRig BuildProfile(engine::Scene& scene, const GameRun& run, std::size_t buttonCount = 5) {
  ProfileRig rig;
  engine::SceneNode& screen = scene.CreateNode("Profile");
  ProfileManager& manager = screen.AddComponent<ProfileManager>();
  rig.manager = manager;
  rig.field = screen.CreateChild("NameField").AddComponent<engine::InputField>();
  manager.nameInputField = rig.field;
  engine::SceneNode& row = screen.CreateChild("Pictures");
  for (std::size_t i = 0; i < buttonCount; ++i) {
    const std::string key = "Profiles/Face" + std::to_string(i);
    engine::SceneNode& node = row.CreateChild("Picture" + std::to_string(i));
    auto& image = node.AddComponent<engine::Image>();
    image.picture = run.Picture(key);
    image.color = kSceneTint;
    rig.images.emplace_back(image);
    manager.profilePictureButtons.emplace_back(node.AddComponent<engine::Button>());
  }
  return rig;
}

// The profile screen loaded in `run` and stepped once, as the player first sees it.
ProfileRig StartProfile(GameRun& run) {
  ProfileRig rig;
  // The rig is filled from inside the callback, so it holds nothing until AddScene has run it.
  run.AddScene([&](engine::Scene& scene) { rig = BuildProfile(scene, run); });
  run.Step();
  return rig;
}

void Press(const ProfileRig& rig, std::size_t index) {
  rig.manager->profilePictureButtons[index]->Press();
}

class ProfileManagerTest : public ::testing::Test {
 protected:
  // Writes the preference file as an earlier run would have left it.
  void Stored(const std::function<void(engine::PreferenceStore&)>& write) {
    // Flushing is what puts the values on disk, so this has to be called before the GameRun that
    // should read them is created.
    auto store = disk_.ReadPreferences();
    write(*store);
    ASSERT_TRUE(store->Flush().ok);
  }

  test::QuietLog log_;
  Disk disk_;
};

TEST_F(ProfileManagerTest, FirstRunShowsYouWithTheFirstPictureAndStoresOnlyTheIndex) {
  GameRun run(disk_);
  ProfileRig rig = StartProfile(run);
  EXPECT_EQ(rig.field->GetText(), "You");
  EXPECT_EQ(rig.manager->playerName, "You");
  EXPECT_EQ(rig.manager->profilePicture, rig.images[0]);
  EXPECT_EQ(rig.manager->selectedProfilePicture, rig.images[0]);
  EXPECT_EQ(rig.images[0]->color, engine::Color::White());
  for (std::size_t i = 1; i < rig.images.size(); ++i)
    EXPECT_EQ(rig.images[i]->color, kSceneTint) << "never chosen: left as the scene has it";
  EXPECT_TRUE(run.Preferences().HasKey("ProfilePictureIndex"));
  EXPECT_EQ(run.Preferences().GetInt("ProfilePictureIndex", -1), 0);
  EXPECT_FALSE(run.Preferences().HasKey("PlayerName")) << "restoring the field wrote nothing";
  EXPECT_TRUE(log_.capture.Entries().empty());
}

TEST_F(ProfileManagerTest, EveryKeystrokeStoresTheNameButNothingIsFlushed) {
  GameRun run(disk_);
  ProfileRig rig = StartProfile(run);
  for (const char* typed : {"A", "Ad", "Ada"}) {
    rig.field->SetText(typed);
    EXPECT_EQ(rig.manager->playerName, typed);
    EXPECT_EQ(run.Preferences().GetString("PlayerName"), typed);
  }
  // A second store read from disk sees only what was written there. The run is still alive, so the
  // name exists only in its memory.
  EXPECT_FALSE(disk_.ReadPreferences()->HasKey("PlayerName"));
}

TEST_F(ProfileManagerTest, AClearedNameIsStoredEmptyAndShowsAsYouAfterARestart) {
  {
    // The inner scope ends the first run before the second starts. Nothing flushes here
    // explicitly, so the second run finds the name only because ending a run saves its
    // preferences.
    GameRun run(disk_);
    ProfileRig rig = StartProfile(run);
    rig.field->SetText("Ada");
    rig.field->SetText("");
    EXPECT_EQ(rig.manager->playerName, "");
    EXPECT_TRUE(run.Preferences().HasKey("PlayerName"));
  }
  GameRun run(disk_);
  ProfileRig rig = StartProfile(run);
  EXPECT_EQ(rig.field->GetText(), "You");
  EXPECT_EQ(rig.manager->playerName, "You") << "what the chat shows";
  EXPECT_TRUE(run.Preferences().HasKey("PlayerName"));
  // The default would be returned for a missing key, so getting an empty string proves that the
  // cleared name is stored and that You is only shown, not written back.
  EXPECT_EQ(run.Preferences().GetString("PlayerName", "unset"), "") << "until the player types";
  rig.field->SetText("Zoe");
  EXPECT_EQ(run.Preferences().GetString("PlayerName"), "Zoe");
}

TEST_F(ProfileManagerTest, ARestartRestoresTheNameAndTheChosenPicture) {
  {
    GameRun run(disk_);
    ProfileRig rig = StartProfile(run);
    rig.field->SetText("Ada");
    Press(rig, 2);
  }
  GameRun run(disk_);
  ProfileRig rig = StartProfile(run);
  EXPECT_EQ(rig.field->GetText(), "Ada");
  EXPECT_EQ(rig.manager->playerName, "Ada");
  EXPECT_EQ(rig.manager->profilePicture, rig.images[2]);
  EXPECT_EQ(rig.images[2]->color, engine::Color::White());
  // The restored choice is applied directly. Had the first picture been selected on the way, it
  // would now be grey rather than tinted.
  EXPECT_EQ(rig.images[0]->color, kSceneTint);
}

// Every bubble the player sends draws the name: a stored one past the limit (a damaged or
// edited preference file; a 1 MB name took 3.6 GB to draw) is cut on load, once told, while a
// name at the limit, of characters of several bytes, is kept whole.
TEST_F(ProfileManagerTest, AStoredNamePastTheLimitIsCutOnLoadWithAWarning) {
  const std::string atLimit = [] {
    std::string name;
    // Each character takes two bytes in UTF-8, so 64 of them make 128 bytes. A limit counted in
    // bytes would cut this name in half.
    for (std::size_t i = 0; i < ProfileManager::kMaxPlayerNameLength; ++i) name += "\xc3\xa9";
    return name;
  }();
  // The piece is 13 characters long, so the loop stops after 69231 repeats, at 900003 characters,
  // the number the warning has to give.
  std::string huge;
  while (huge.size() < 900000) huge += "Ada Lovelace ";
  for (const std::string& stored : {atLimit, huge}) {
    // Both passes share one disk. The previous run ended with its pass, so this write replaces the
    // name it left.
    Stored([&](engine::PreferenceStore& store) { store.SetString("PlayerName", stored); });
    log_.capture.Clear();
    GameRun run(disk_);
    ProfileRig rig = StartProfile(run);
    // 64 characters are four whole pieces of 13 and the first 12 of the fifth, so the cut name
    // ends in Lovelace without a space.
    const std::string shown = stored == atLimit ? atLimit : huge.substr(0, 64);
    EXPECT_EQ(rig.manager->playerName, shown);
    EXPECT_EQ(rig.field->GetText(), shown);
    const std::vector<std::string> warnings = log_.capture.Texts(engine::LogLevel::Warning);
    if (stored == atLimit) {
      EXPECT_TRUE(warnings.empty());
    } else {
      // Comparing the whole list also proves that the warning is given only once.
      EXPECT_EQ(warnings, std::vector<std::string>{"ProfileManager: the stored player name has " +
                                                   std::to_string(huge.size()) +
                                                   " characters; the first 64 are used."});
    }
  }
}

TEST_F(ProfileManagerTest, AProfileWhosePanelIsHiddenBeforeItsFirstFrameIsRestoredAllTheSame) {
  struct Case {
    const char* what;
    bool shownAtLoad;  // hidden right after the load (before its first frame), or from the start
  };
  const Case cases[] = {{"hidden before its first frame", true}, {"never shown", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again for each case, because the first one ends by storing Bo as the name.
    Stored([](engine::PreferenceStore& store) {
      store.SetString("PlayerName", "Ada");
      store.SetInt("ProfilePictureIndex", 3);
    });
    GameRun run(disk_);
    ProfileRig rig;
    run.AddScene([&](engine::Scene& scene) {
      rig = BuildProfile(scene, run);
      // Inactive from the start, while the other case is switched off only after AddScene has
      // returned. In both, the step below passes with the panel hidden.
      if (!c.shownAtLoad) rig.manager->Node().SetActive(false);
    });
    if (c.shownAtLoad) rig.manager->Node().SetActive(false);
    run.Step();
    rig.manager->EnsureRestored();  // what a reader of the name does first
    EXPECT_EQ(rig.manager->playerName, "Ada");
    EXPECT_EQ(rig.manager->profilePicture, rig.images[3]);
    EXPECT_EQ(rig.field->GetText(), "Ada");

    // Opened later, the screen shows the same and stores what the player types.
    rig.manager->Node().SetActive(true);
    // Showing the panel must neither reset the restored choice nor leave the field disconnected:
    // the text set next still has to reach the preferences.
    run.Step();
    EXPECT_EQ(rig.manager->profilePicture, rig.images[3]);
    rig.field->SetText("Bo");
    EXPECT_EQ(run.Preferences().GetString("PlayerName"), "Bo");
  }
}

TEST_F(ProfileManagerTest, AStoredIndexOutsideTheButtonsChoosesAndStoresTheFirst) {
  struct Case {
    std::int32_t stored;
    std::size_t chosen;
  };
  // With five buttons the valid indexes are 0 to 4, so 5 is the first one past the end and 4 the
  // last that is kept. The negative ones have to be caught before they are used as positions.
  const std::vector<Case> cases = {
      {7, 0}, {5, 0}, {-1, 0}, {std::numeric_limits<std::int32_t>::min(), 0}, {4, 4}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // A fresh disk for each case, so an index stored by an earlier one cannot carry over.
    Disk disk;
    {
      auto store = disk.ReadPreferences();
      store->SetInt("ProfilePictureIndex", c.stored);
      ASSERT_TRUE(store->Flush().ok);
    }
    GameRun run(disk);
    ProfileRig rig = StartProfile(run);
    EXPECT_EQ(rig.manager->profilePicture, rig.images[c.chosen]);
    EXPECT_EQ(rig.images[c.chosen]->color, engine::Color::White());
    // The corrected index is written back: a stored 7 becomes 0, while 4 and 1 stay as they are.
    EXPECT_EQ(run.Preferences().GetInt("ProfilePictureIndex", -1), static_cast<int>(c.chosen));
  }
}

TEST_F(ProfileManagerTest, ChoosingGreysThePreviousPictureAndTheChosenOneIsThePlayers) {
  GameRun run(disk_);
  ProfileRig rig = StartProfile(run);
  // Picture 0 is chosen at start-up. Pressing 3 greys 0, and pressing 1 greys 3, which leaves 1
  // white and 2 with the tint it had from the scene.
  Press(rig, 3);
  Press(rig, 1);
  EXPECT_EQ(rig.images[3]->color, kGrey);
  EXPECT_EQ(rig.images[1]->color, engine::Color::White());
  EXPECT_EQ(rig.images[0]->color, kGrey) << "chosen at start-up, then replaced";
  EXPECT_EQ(rig.images[2]->color, kSceneTint);
  EXPECT_EQ(run.Preferences().GetInt("ProfilePictureIndex", -1), 1);
  EXPECT_EQ(rig.manager->profilePicture, rig.images[1]);
  EXPECT_EQ(rig.manager->profilePicture->picture, run.Picture("Profiles/Face1"))
      << "the picture the player's bubbles show";

  // Here the previous and the chosen picture are the same one, so greying the previous after
  // whitening the chosen would leave it grey.
  Press(rig, 1);  // the chosen one again
  EXPECT_EQ(rig.images[1]->color, engine::Color::White());
  EXPECT_EQ(rig.images[3]->color, kGrey);
  EXPECT_EQ(run.Preferences().GetInt("ProfilePictureIndex", -1), 1);
  EXPECT_EQ(rig.manager->selectedProfilePicture, rig.images[1]);
}

TEST_F(ProfileManagerTest, TheMarkerSitsOnTheChosenPictureFromTheStartAndFollowsTheChoice) {
  Stored([](engine::PreferenceStore& store) { store.SetInt("ProfilePictureIndex", 3); });
  GameRun run(disk_);
  ProfileRig rig;
  engine::Ref<engine::SceneNode> marker;
  run.AddScene([&](engine::Scene& scene) {
    rig = BuildProfile(scene, run);
    engine::SceneNode& node = scene.Find("Profile/Pictures")->CreateChild("Marker");
    // The marker starts hidden and under the row rather than a picture, so the manager itself has
    // to show and move it.
    node.SetActive(false);
    marker = node;
    rig.manager->selectionMarker = marker;
  });
  run.Step();
  // Asks for the parent on each call, because every new choice moves the marker to another node.
  auto wearer = [&] { return marker->Parent(); };
  EXPECT_TRUE(marker->ActiveInHierarchy());
  EXPECT_EQ(wearer(), &rig.images[3]->Node()) << "the stored choice";
  Press(rig, 1);
  EXPECT_EQ(wearer(), &rig.images[1]->Node());
  // The marker has to be the last child of the picture's node.
  EXPECT_EQ(&wearer()->Child(wearer()->ChildCount() - 1), marker.Get()) << "drawn over it";
  Press(rig, 1);
  EXPECT_EQ(wearer(), &rig.images[1]->Node());
  EXPECT_TRUE(log_.capture.Texts().empty());
}

TEST_F(ProfileManagerTest, AScreenMissingItsFieldOrAPictureIsToldAndStillRuns) {
  GameRun run(disk_);
  ProfileRig rig;
  run.AddScene([&](engine::Scene& scene) {
    rig = BuildProfile(scene, run, 2);
    rig.manager->nameInputField = nullptr;
    engine::SceneNode& bare = scene.Find("Profile/Pictures")->CreateChild("Bare");
    // The first button now sits on a node without an image, while images[0] still refers to the
    // old picture, which no button reaches any more.
    rig.manager->profilePictureButtons[0] = bare.AddComponent<engine::Button>();
  });
  run.Step();
  // With nothing stored, start-up already falls on index 0, and this press asks for it again; the
  // bare button may still be reported only once.
  Press(rig, 0);
  Press(rig, 1);
  // The faulty entry does not stop the others: the second button still selects its picture and
  // stores its index.
  EXPECT_EQ(rig.manager->profilePicture, rig.images[1]);
  EXPECT_EQ(run.Preferences().GetInt("ProfilePictureIndex", -1), 1);
  EXPECT_EQ(log_.capture.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"ProfileManager: nameInputField is not set in the scene.",
                                      "ProfileManager: the picture button 'Bare' has no image."}));
}

}  // namespace
}  // namespace game
