// The bundled game's scenes loaded again: Title -> Play -> Title -> Play on an empty data
// directory leaves a phone whose controls reach the managers kept from the first load.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "app/harness/harness.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/media/background_manager.h"
#include "game/media/gallery_manager.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/options/game_manager.h"
#include "tests/app/host_test_support.h"

namespace unread {
namespace {

using ::testing::IsEmpty;

class SceneReloadTest : public test::HostTest {
 protected:
  void SetUp() override { StartGame(BundledAssets(), "TitleScene"); }

  // The title screen's button, as the player leaves it, and the phone unlocked.
  void StartPlaying() {
    // Each visit to the title screen shows the disclaimer first, over the start button.
    if (harness_->ExpectActive("Title/Disclaimer/Screen").ok) {
      harness_->Wait(2);
      Expect(harness_->Tap("Title/Disclaimer/Screen/Card/Accept"));
    }
    Expect(harness_->Tap("Title/Start"));
    harness_->Frames(2);
    Expect(harness_->ExpectActive("Phone/Lock"));
    Go("Phone/Lock");
    Expect(harness_->ExpectActive("Phone/Screens/Home"));
  }
  // From the home screen: back locks the phone, and the lock screen leads to the title.
  void BackToTitle() {
    Go("Phone/Screens/TopBar/Back");
    Expect(harness_->Tap("Phone/Lock/TitleScreen"));
    harness_->Frames(2);
    Expect(harness_->ExpectActive("Title/Start"));
  }
  engine::Slider& SliderAt(const std::string& path) {
    engine::SceneNode* node = harness_->Find(path);
    EXPECT_NE(node, nullptr) << path;
    return *node->GetComponent<engine::Slider>();
  }
  std::size_t ClicksSounding() {
    game::AudioManager* audio = game::AudioManager::Instance(host_->Engine());
    EXPECT_NE(audio, nullptr);
    const engine::AudioPlayer* player = audio->buttonAudioSource->Player();
    return player != nullptr ? player->SoundingOneShots() : 0;
  }
};

TEST_F(SceneReloadTest, ThePhoneOfAPlaySceneLoadedAgainStillWorks) {
  StartPlaying();
  const engine::Engine& engine = host_->Engine();
  game::AudioManager* audio = game::AudioManager::Instance(engine);
  game::GameManager* options = game::GameManager::Instance(engine);
  game::GalleryManager* gallery = game::GalleryManager::Instance(engine);
  game::BackgroundManager* wallpaper = game::BackgroundManager::Instance(engine);
  ASSERT_TRUE(audio && options && gallery && wallpaper);
  BackToTitle();
  harness_->Frames(30);  // the kept managers' frames between two phones
  StartPlaying();
  BackToTitle();
  StartPlaying();

  // The managers of the first load are the ones in charge.
  EXPECT_EQ(game::AudioManager::Instance(engine), audio);
  EXPECT_EQ(game::GameManager::Instance(engine), options);
  EXPECT_EQ(game::GalleryManager::Instance(engine), gallery);
  EXPECT_EQ(game::BackgroundManager::Instance(engine), wallpaper);
  Expect(harness_->ExpectPicture("Phone/Wallpaper", "GalleryImages/Skyline"));
  // UNREAD_SCREENSHOT_DIR=dir keeps a picture of the phone after the round trip.
  if (const char* dir = std::getenv("UNREAD_SCREENSHOT_DIR"))
    Expect(harness_->Screenshot((std::filesystem::path(dir) / "reloaded_home.png").string()));
  // The status bar's clock runs on the new phone.
  const auto* time = harness_->Find("Phone/StatusBar/Time")->GetComponent<engine::Text>();
  EXPECT_TRUE(std::regex_match(time->text, std::regex(R"(([1-9]|1[0-2]):[0-5]\d)"))) << time->text;
  EXPECT_FALSE(harness_->Find("Phone/StatusBar/Date")->GetComponent<engine::Text>()->text.empty());

  // Clicks sound.
  harness_->Frames(30);
  const std::size_t quiet = ClicksSounding();
  Expect(harness_->Tap("Phone/Screens/Home/Apps/Settings"));
  EXPECT_EQ(ClicksSounding(), quiet + 1);
  harness_->Wait(kTransition);
  Expect(harness_->ExpectActive("Phone/Screens/Settings"));
  Expect(harness_->ExpectText("Phone/Screens/TopBar/Title", "Settings"));

  // The sliders are positioned and listened to.
  engine::Slider& speed = SliderAt("Phone/Screens/Settings/Chat/Speed/Slider");
  EXPECT_FLOAT_EQ(speed.GetValue(), 0.0f);
  speed.SetValue(1.5f);
  EXPECT_FLOAT_EQ(options->chatSpeed, 1.5f);
  EXPECT_FLOAT_EQ(host_->Preferences().GetFloat("ChatSpeed"), 1.5f);
  engine::Slider& music = SliderAt("Phone/Screens/Settings/Sound/Music/Slider");
  EXPECT_FLOAT_EQ(music.GetValue(), game::AudioManager::kDefaultMusicVolume);
  music.SetValue(1.0f);
  float level = -1.0f;
  ASSERT_TRUE(host_->Audio().Mixer().GetFloat("MusicVolume", level));
  EXPECT_FLOAT_EQ(level, 0.0f);
  Expect(harness_->ExpectText("Phone/Screens/Settings/Version",
                              "Version " + std::string(game::GameManager::ProjectVersion())));

  // The gallery button opens a gallery that shows the collection. Back from the settings locks
  // the phone.
  Go("Phone/Screens/TopBar/Back");
  Go("Phone/Lock");
  Go("Phone/Screens/Home/Apps/Gallery");
  Expect(harness_->ExpectActive("Phone/Screens/Gallery"));
  Expect(harness_->ExpectText("Phone/Screens/Gallery/Header/Count", "0 / 15 Collected"));

  EXPECT_THAT(harness_->Log().Texts(engine::LogLevel::Error), IsEmpty());
}

}  // namespace
}  // namespace unread
