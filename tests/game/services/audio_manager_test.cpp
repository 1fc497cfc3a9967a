/*
 * Drives an AudioManager inside a simulated game run and checks four things against each other:
 * slider positions, stored preferences, mixer levels in decibels and the loudness that run.Step()
 * returns. A test adds a scene holding an audio rig and steps the run so that the manager starts.
 * It then moves a slider, calls a setter or plays a sound, and reads the effect. The disk belongs
 * to the fixture while the runs are local to a test, so preferences can pass from one run to the
 * next.
 */
#include "game/services/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"
#include "tests/support/title_then_play.h"

namespace game {
namespace {

using test::Disk;
using test::GameRun;

// Twenty times the base-ten logarithm: 0.5 gives about -6.02 and 0.1 gives -20. The volume must be
// above zero, as zero has no finite logarithm, so expectations for silence are written out as -80
// instead.
float Decibels(double volume) {
  return static_cast<float>(20.0 * std::log10(volume));
}

using AudioRig = test::AudioObject;

// The audio object as a scene file has it: each source with its clip, left to start by itself.
AudioRig BuildAudioRig(engine::Scene& scene, const GameRun& run, bool musicStarts = false) {
  // Music stays off unless a test asks for it; otherwise its level would be added to the loudness
  // of each step measured.
  return test::AddAudioObject(scene, run, {.clipsOnSources = true, .musicStarts = musicStarts});
}

class AudioManagerTest : public ::testing::Test {
 protected:
  test::QuietLog log_;
  // Outlives the GameRun objects declared in a test body, so a second run can read what the first
  // one left behind.
  Disk disk_;
};

TEST_F(AudioManagerTest, FirstRunShowsTheDefaultsAndSetsTheirLevels) {
  GameRun run(disk_);
  AudioRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildAudioRig(scene, run); });
  run.Step();

  EXPECT_EQ(AudioManager::Instance(run.Engine()), rig.manager.Get());
  // The rig was built in an ordinary scene, so finding its node in the persistent one shows that
  // the manager moved there.
  EXPECT_EQ(rig.manager->Node().GetScene(), &run.Engine().PersistentScene());
  EXPECT_FLOAT_EQ(rig.musicSlider->GetValue(), 0.25f);
  EXPECT_FLOAT_EQ(rig.effectsSlider->GetValue(), 0.75f);
  EXPECT_FLOAT_EQ(rig.dialogueSlider->GetValue(), 0.75f);
  // Default volumes as levels: 20 * log10(0.25) is about -12.04, and 20 * log10(0.75) about -2.50.
  EXPECT_NEAR(run.MixerLevel("MusicVolume"), -12.04f, 0.01f);
  EXPECT_NEAR(run.MixerLevel("EffectsVolume"), -2.50f, 0.01f);
  EXPECT_NEAR(run.MixerLevel("DialogueVolume"), -2.50f, 0.01f);
  // The fallback of -1 is no volume a default could give, so a key that was never written fails
  // here.
  EXPECT_FLOAT_EQ(run.Preferences().GetFloat("MusicVolume", -1.0f), 0.25f);
  EXPECT_FLOAT_EQ(run.Preferences().GetFloat("EffectsVolume", -1.0f), 0.75f);
  EXPECT_FLOAT_EQ(run.Preferences().GetFloat("DialogueVolume", -1.0f), 0.75f);
  EXPECT_TRUE(log_.capture.Texts(engine::LogLevel::Warning).empty());
  EXPECT_TRUE(log_.capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(AudioManagerTest, AVolumeSetsItsGroupInDecibelsAndIsStoredAsReceived) {
  struct Case {
    const char* key;
    bool throughSlider;
    float volume;
    float decibels;
  };
  // The cases share one manager and run in order, each overwriting what an earlier one left for
  // its key. Levels are held between -80 and 0: unclamped, 1.5 would give about +3.5 and 0.00005
  // about -86, while -0.2 has no logarithm.
  const std::vector<Case> cases = {
      {"MusicVolume", true, 0.0f, -80.0f},
      {"EffectsVolume", true, 1.0f, 0.0f},
      {"DialogueVolume", true, 0.5f, Decibels(0.5)},  // about -6.02
      {"MusicVolume", true, 0.1f, -20.0f},
      {"MusicVolume", false, 1.5f, 0.0f},  // the level is clamped, the stored value is not
      {"EffectsVolume", false, -0.2f, -80.0f},
      {"DialogueVolume", false, 0.00005f, -80.0f},
  };
  GameRun run(disk_);
  AudioRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildAudioRig(scene, run); });
  run.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.volume));
    const std::string key = c.key;
    // Slider cases also prove that the manager listens to that slider. The others call the setter
    // directly, so no slider stands between the value and the manager.
    if (c.throughSlider) {
      engine::Slider& slider = key == "MusicVolume"     ? *rig.musicSlider
                               : key == "EffectsVolume" ? *rig.effectsSlider
                                                        : *rig.dialogueSlider;
      slider.SetValue(c.volume);
    } else if (key == "MusicVolume") {
      rig.manager->SetMusicVolume(c.volume);
    } else if (key == "EffectsVolume") {
      rig.manager->SetSoundEffectsVolume(c.volume);
    } else {
      rig.manager->SetDialogueVolume(c.volume);
    }
    EXPECT_NEAR(run.MixerLevel(key), c.decibels, 1e-4f);
    EXPECT_FLOAT_EQ(run.Preferences().GetFloat(key, -1.0f), c.volume);
  }
  // Pins the helper to a known figure, since the table above takes an expected value from it.
  EXPECT_NEAR(Decibels(0.5), -6.02f, 0.01f);
}

TEST_F(AudioManagerTest, ARestartBringsBackEverySliderAndLevel) {
  {
    // This run lives in its own block, because its end stands for quitting the game and must come
    // before the next run starts.
    GameRun run(disk_);
    AudioRig rig;
    run.AddScene([&](engine::Scene& scene) { rig = BuildAudioRig(scene, run); });
    run.Step();
    // All three values differ from the defaults and from one another, so a value that was lost or
    // restored to the wrong slider would show.
    rig.musicSlider->SetValue(0.0f);
    rig.effectsSlider->SetValue(0.4f);
    rig.dialogueSlider->SetValue(1.0f);
    run.Step();
    // Writing the file is the platform's business, when the game quits.
    EXPECT_FALSE(disk_.ReadPreferences()->HasKey("MusicVolume"));
  }
  // A stored zero has to be told from a missing key, hence the negative fallback again.
  EXPECT_FLOAT_EQ(disk_.ReadPreferences()->GetFloat("MusicVolume", -1.0f), 0.0f);

  GameRun run(disk_);
  AudioRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildAudioRig(scene, run); });
  run.Step();
  EXPECT_FLOAT_EQ(rig.musicSlider->GetValue(), 0.0f);
  EXPECT_FLOAT_EQ(rig.effectsSlider->GetValue(), 0.4f);
  EXPECT_FLOAT_EQ(rig.dialogueSlider->GetValue(), 1.0f);
  // Silence survives the restart as a real setting; treating zero as "not set" would bring back
  // the default 0.25.
  EXPECT_FLOAT_EQ(run.MixerLevel("MusicVolume"), -80.0f);
  EXPECT_NEAR(run.MixerLevel("EffectsVolume"), Decibels(0.4), 1e-4f);
  EXPECT_FLOAT_EQ(run.MixerLevel("DialogueVolume"), 0.0f);
}

// The player hears it: voices follow the dialogue slider, clicks the effects slider.
TEST_F(AudioManagerTest, AHalfDialogueVolumeReachesVoiceMessagesButNotClicks) {
  GameRun run(disk_);
  // Stored before the scene is added, so the manager finds it when it starts, as it would find a
  // value from an earlier session.
  run.Preferences().SetFloat("DialogueVolume", 0.5f);
  AudioRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildAudioRig(scene, run); });
  EXPECT_FLOAT_EQ(run.Step(), 0.0f) << "nothing sounds by itself";
  EXPECT_NEAR(run.MixerLevel("DialogueVolume"), -6.02f, 0.01f);

  rig.dialogue->Play();  // as a voice-message bubble plays its clip
  EXPECT_NEAR(run.Step(), Disk::kVoiceLevel * 0.5f, 1e-5f);
  // Silences the voice so that the next steps measure the effects alone.
  rig.dialogue->Stop();

  rig.manager->PlayClickSound();
  EXPECT_NEAR(run.Step(), Disk::kClickLevel * 0.75f, 1e-5f);
  rig.manager->PlayMessageSound();
  // The click is still sounding one step later, so the two clips add up, both scaled by the
  // default effects volume of 0.75.
  EXPECT_NEAR(run.Step(), (Disk::kClickLevel + Disk::kMessageLevel) * 0.75f, 1e-5f);
}

TEST_F(AudioManagerTest, TheMusicAloneStartsByItselfAndEachSourceSoundsThroughItsGroup) {
  GameRun run(disk_);
  AudioRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildAudioRig(scene, run, true); });
  // The stored default already applies to the very first step that sounds; the music is not heard
  // at full level first.
  EXPECT_NEAR(run.Step(), Disk::kMusicLevel * 0.25f, 1e-5f);
  EXPECT_TRUE(rig.music->IsPlaying());
  engine::AudioMixer& mixer = run.Audio().Mixer();
  // Button and message share one group, which is why a single slider governs both.
  const struct {
    engine::AudioSource* source;
    const char* group;
  } routes[] = {{rig.music.Get(), "Music"},
                {rig.button.Get(), "Effects"},
                {rig.message.Get(), "Effects"},
                {rig.dialogue.Get(), "Dialogue"}};
  for (const auto& route : routes) {
    SCOPED_TRACE(route.source->Node().Name());
    // An assertion rather than an expectation, because the player is dereferenced next.
    ASSERT_NE(route.source->Player(), nullptr);
    EXPECT_EQ(route.source->Player()->OutputGroup(), mixer.FindGroup(route.group));
    if (route.source != rig.music.Get()) {
      EXPECT_FALSE(route.source->playOnAwake);
      EXPECT_FALSE(route.source->IsPlaying());
    }
  }
}

TEST_F(AudioManagerTest, MessageSoundsInQuickSuccessionOverlap) {
  GameRun run(disk_);
  AudioRig rig;
  run.AddScene([&](engine::Scene& scene) { rig = BuildAudioRig(scene, run); });
  run.Step();
  const float one = Disk::kMessageLevel * 0.75f;
  rig.manager->PlayMessageSound();
  EXPECT_NEAR(run.Step(), one, 1e-5f);
  rig.manager->PlayMessageSound();
  EXPECT_NEAR(run.Step(), 2 * one, 1e-5f) << "the second does not cut off the first";
  // The step measured after these three is the sixth for the first sound and the fifth for the
  // second. The check therefore relies on a message clip that lasts through five steps but not a
  // sixth.
  for (int i = 0; i < 3; ++i) run.Step();
  EXPECT_NEAR(run.Step(), one, 1e-5f) << "the first has ended, the second goes on";
}

TEST_F(AudioManagerTest, ACopyInALaterSceneLeavesTheFirstInChargeOfTheNewSliders) {
  GameRun run(disk_);
  std::vector<AudioRig> rigs;
  // The last callback moves the first scene's music slider to 0.5, a value the second scene could
  // not show by default. Both rigs are indexed below, so a failed load has to end the test here.
  ASSERT_TRUE(test::LoadTitleThenPlay<AudioRig>(
      run, rigs, [&](engine::Scene& scene) { return BuildAudioRig(scene, run); },
      [](AudioRig& first) { first.musicSlider->SetValue(0.5f); }));
  EXPECT_EQ(AudioManager::Instance(run.Engine()), rigs[0].manager.Get());
  // A Ref tests false once its object is destroyed, so these two checks tell which objects
  // survived the scene change.
  EXPECT_FALSE(rigs[1].manager) << "the newcomer's object is gone";
  EXPECT_FALSE(rigs[0].musicSlider) << "the first scene's sliders went with their scene";
  EXPECT_NEAR(run.MixerLevel("MusicVolume"), Decibels(0.5), 1e-4f);

  // The later scene's sliders are the first manager's now: positioned, and listened to.
  EXPECT_EQ(rigs[0].manager->musicSlider, rigs[1].musicSlider);
  EXPECT_FLOAT_EQ(rigs[1].musicSlider->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(rigs[1].effectsSlider->GetValue(), 0.75f);
  // Moving the new slider changes both the preference and the mixer, which proves the first
  // manager is subscribed to it and did not merely position it.
  rigs[1].musicSlider->SetValue(1.0f);
  EXPECT_FLOAT_EQ(run.Preferences().GetFloat("MusicVolume"), 1.0f);
  EXPECT_NEAR(run.MixerLevel("MusicVolume"), 0.0f, 1e-4f);
  rigs[1].effectsSlider->SetValue(0.5f);
  // The first manager still plays through the sources it kept, at the new effects level.
  rigs[0].manager->PlayClickSound();
  EXPECT_NEAR(run.Step(), Disk::kClickLevel * 0.5f, 1e-5f);
  EXPECT_TRUE(log_.capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(AudioManagerTest, ASceneThatForgetsItsReferencesIsToldWhichAndStillRuns) {
  GameRun run(disk_);
  const engine::Ref<AudioManager> manager = run.StartAlone<AudioManager>("Audio");
  // Neither sound has a source to play through here; the calls must simply return, without adding
  // to the errors counted below.
  manager->PlayClickSound();
  manager->PlayMessageSound();
  run.Step();
  // The default level reaches the mixer even though there is no slider to show it.
  EXPECT_NEAR(run.MixerLevel("MusicVolume"), -12.04f, 0.01f);
  const std::vector<std::string> errors = log_.capture.Texts(engine::LogLevel::Error);
  // Four sources and three sliders make seven, each reported once. The count is asserted because
  // front() and back() need a list that is not empty.
  ASSERT_EQ(errors.size(), 7u);
  EXPECT_EQ(errors.front(), "AudioManager: buttonAudioSource is not set in the scene.");
  EXPECT_EQ(errors.back(), "AudioManager: dialogueSlider is not set in the scene.");
}

TEST_F(AudioManagerTest, WithoutTheGameMixerEachMissingParameterIsAnError) {
  // Declared before the run, which receives its address, so that it is destroyed after the run.
  engine::AudioSystem bare;  // what a host that forgot BuildGameMixer would have
  GameRun run(disk_);
  // Has to come before the scene is added, so that the manager starts with this system in place.
  run.Engine().GetServices().Provide(&bare);
  run.AddScene([&](engine::Scene& scene) { BuildAudioRig(scene, run); });
  run.Step();
  // Comparing the whole list also fixes the order and rules out repeated errors.
  EXPECT_EQ(
      log_.capture.Texts(engine::LogLevel::Error),
      (std::vector<std::string>{"AudioManager: the mixer does not expose 'MusicVolume'.",
                                "AudioManager: the mixer does not expose 'EffectsVolume'.",
                                "AudioManager: the mixer does not expose 'DialogueVolume'."}));
  EXPECT_FLOAT_EQ(run.Preferences().GetFloat("MusicVolume"), 0.25f) << "still remembered";
}

}  // namespace
}  // namespace game
