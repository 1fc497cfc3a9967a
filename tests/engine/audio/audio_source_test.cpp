/*
 * Runs AudioSource components in a real Engine, with the sound going through an AudioSystem to a
 * simulated device that keeps the samples, so a source is judged both by its state and by the
 * level heard. Each step runs the engine before the audio system, so what components do in a frame
 * is part of that frame's mix. The clips are WAV files of constant level, which lets a mixed
 * sample be read as a sum of levels. Warnings are read back from a LogCapture while console output
 * is off.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_components.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/simulated_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "tests/engine/audio/test_audio.h"
#include "tests/engine/io/temp_dir.h"

namespace engine {
namespace {

constexpr double kFrame = 0.1;  // 4800 output frames a step: plenty to read a level from

// Writes a constant-level WAV clip into the catalogue under `key`.
const ClipAsset* AddClip(AssetCatalogue& catalogue, const testing::TempDir& dir,
                         const std::string& key, double seconds, double level) {
  // The frame count is rounded because a product such as 0.3 * 48000 may land just below a whole
  // number, and a plain cast would then drop a frame.
  const std::vector<std::byte> wav =
      test::MakeWav(test::WavEncoding::Float32, kOutputRate, {level, level},
                    static_cast<int>(std::lround(seconds * kOutputRate)));
  const auto file = dir / (key + ".wav");
  testing::WriteRaw(file, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
  catalogue.Add(AssetKind::Clip, key, file);
  return catalogue.FindClip(key);
}

// An engine with the audio services, on a device that keeps what it is sent.
class AudioSourceTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so audio_ already exists when device_
  // is bound to its device. The cast holds because that device is the SimulatedAudioDevice passed
  // in one line earlier.
  AudioSourceTest()
      : audio_(std::make_unique<SimulatedAudioDevice>(SimulatedAudioDevice::Capture::Yes)),
        device_(static_cast<SimulatedAudioDevice&>(audio_.Device())) {
    Log::SetConsoleEnabled(false);
    AudioMixer& mixer = audio_.Mixer();
    MixerGroup* effects = mixer.AddGroup("Effects", mixer.Master());
    mixer.ExposeVolume("EffectsVolume", *effects);
    tone_ = AddClip(catalogue_, dir_, "tone", 1.0, 0.4);
    blip_ = AddClip(catalogue_, dir_, "blip", 0.3, 0.2);
    engine_.GetServices().Provide(&audio_);
    engine_.GetServices().Provide(&clips_);
  }
  // The console switch is static and outlives the fixture, so it is put back for the tests that
  // follow.
  ~AudioSourceTest() override { Log::SetConsoleEnabled(true); }

  // A source on its own node in a scene of its own, created now.
  AudioSource& AddSource(bool playOnAwake, const ClipAsset* clip) {
    // The fields are set before the engine gets the scene, so they are in place when the
    // component's creation step runs. The returned reference survives the move, since only
    // ownership of the scene changes hands.
    auto scene = std::make_unique<Scene>("Test");
    auto& source = scene->CreateNode("Speaker").AddComponent<AudioSource>();
    source.playOnAwake = playOnAwake;
    source.clip = clip;
    engine_.AddScene(std::move(scene));
    return source;
  }

  // One frame as the game host runs it, then the level of the last frame that was mixed.
  float Step() {
    engine_.Step(kFrame);
    audio_.Update(kFrame);
    // The capture keeps growing from step to step, so its last sample belongs to the latest mix.
    // An empty capture counts as silence.
    const std::vector<float>& out = device_.Captured();
    return out.empty() ? 0.0f : out.back();
  }

  testing::TempDir dir_;
  AssetCatalogue catalogue_;
  ClipCache clips_;
  AudioSystem audio_;
  SimulatedAudioDevice& device_;
  // Declared after the services it is given by pointer, so it is destroyed before them and its
  // components never outlive the audio system or the clip cache.
  Engine engine_;
  LogCapture log_;
  const ClipAsset* tone_ = nullptr;
  const ClipAsset* blip_ = nullptr;
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipInTheFirstFrameOnlyWhenAsked) {
  for (bool playOnAwake : {true, false}) {
    SCOPED_TRACE(playOnAwake);
    AudioSource& source = AddSource(playOnAwake, tone_);
    EXPECT_FALSE(source.IsPlaying()) << "nothing starts before the first-active step";
    const float level = Step();
    EXPECT_EQ(source.IsPlaying(), playOnAwake);
    EXPECT_NEAR(level, playOnAwake ? 0.4f : 0.0f, 1e-6f);
    // Removed and stepped once more, so that the next round's level comes from its own source
    // alone.
    engine_.Destroy(source.Node());
    Step();
  }
}

// A manager switching playOnAwake off in its creation step must win, whichever of the two is
// created first.
TEST_F(AudioSourceTest, AComponentCreatedAfterTheSourceCanStillSwitchPlayOnAwakeOff) {
  // Added after the source, so a source that started its clip in its own OnCreate would already be
  // playing when the flag is cleared. Starting must therefore wait until creation is done.
  struct Silencer : Component {
    Ref<AudioSource> source;
    void OnCreate() override { source->playOnAwake = false; }
  };
  auto scene = std::make_unique<Scene>("Test");
  SceneNode& node = scene->CreateNode("Speaker");
  auto& source = node.AddComponent<AudioSource>();
  source.clip = tone_;
  node.AddComponent<Silencer>().source = source;
  engine_.AddScene(std::move(scene));
  Step();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionStopRewindsAndTheClipEndsByItself) {
  AudioSource& source = AddSource(false, tone_);
  EXPECT_DOUBLE_EQ(source.ClipLength(), 1.0);
  source.Play();
  Step();
  Step();
  EXPECT_NEAR(source.Time(), 0.2, 1e-9);
  source.Pause();
  EXPECT_FLOAT_EQ(Step(), 0.0f);
  EXPECT_TRUE(source.IsPaused());
  EXPECT_NEAR(source.Time(), 0.2, 1e-9);
  source.UnPause();
  EXPECT_NEAR(Step(), 0.4f, 1e-6f);
  EXPECT_NEAR(source.Time(), 0.3, 1e-9);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.0);
  // A step of 0.1 s from 0.95 s runs past the 1 s clip, so the clip ends within that single step.
  source.SetTime(0.95);
  source.Play();
  Step();
  EXPECT_FALSE(source.IsPlaying()) << "the clip ran out";
  source.SetLoop(true);
  source.Play();
  // 1.5 s of a 1 s clip: one wrap, then half-way through the second round.
  for (int i = 0; i < 15; ++i) Step();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.5, 1e-9);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopSilencesThemToo) {
  AudioSource& source = AddSource(false, nullptr);
  source.PlayOneShot(blip_);
  EXPECT_NEAR(Step(), 0.2f, 1e-6f);
  source.PlayOneShot(blip_);  // the first is still sounding
  EXPECT_NEAR(Step(), 0.4f, 1e-6f);
  // A blip of 0.3 s lasts three steps. In this step all three sound, 0.2 + 0.2 + 0.1 = 0.5; in the
  // next the first is over, leaving 0.2 + 0.1 = 0.3.
  source.PlayOneShot(blip_, 0.5f);
  EXPECT_NEAR(Step(), 0.5f, 1e-6f);
  EXPECT_NEAR(Step(), 0.3f, 1e-6f) << "the first has ended";
  // The half-volume blip still has one step to go, so without Stop the next level would be 0.1.
  source.Stop();
  EXPECT_FLOAT_EQ(Step(), 0.0f);
  source.PlayOneShot(nullptr);
  EXPECT_FLOAT_EQ(Step(), 0.0f);
}

TEST_F(AudioSourceTest, OutputGroupVolumeAndMuteShapeWhatIsHeard) {
  // The decibels are computed so that the gain is one half to float precision. A rounded -6.02
  // would miss 0.2 by about 0.00001, more than the tolerance below.
  ASSERT_TRUE(audio_.Mixer().SetFloat("EffectsVolume", static_cast<float>(20.0 * std::log10(0.5))));
  struct Case {
    std::string group;
    float volume;
    bool mute;
    float heard;
  };
  const std::vector<Case> cases = {
      {"", 1.0f, false, 0.4f},         // straight to the device
      {"Effects", 1.0f, false, 0.2f},  // through the group at -6 dB
      {"Effects", 0.5f, false, 0.1f}, {"Master", 1.0f, false, 0.4f}, {"Effects", 1.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group + " " + std::to_string(c.volume) + (c.mute ? " muted" : ""));
    AudioSource& source = AddSource(false, tone_);
    source.SetOutputGroup(c.group);
    source.SetVolume(c.volume);
    source.SetMute(c.mute);
    source.Play();
    EXPECT_NEAR(Step(), c.heard, 1e-6f);
    engine_.Destroy(source.Node());
    Step();
  }
  // Neither the empty group name nor "Master" may count as unknown.
  EXPECT_TRUE(log_.Texts(LogLevel::Warning).empty());
}

TEST_F(AudioSourceTest, FieldsWrittenDirectlyAreHeardFromTheNextFrame) {
  AudioSource& source = AddSource(true, tone_);
  EXPECT_NEAR(Step(), 0.4f, 1e-6f);
  source.mute = true;
  EXPECT_FLOAT_EQ(Step(), 0.0f);
  source.mute = false;
  source.volume = 0.25f;
  EXPECT_NEAR(Step(), 0.1f, 1e-6f);
  // Although playOnAwake is set, changing the clip only stops the source; the new clip waits for a
  // Play.
  source.clip = blip_;  // another clip stops the old one
  Step();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_NEAR(source.ClipLength(), 0.3, 1e-9);
}

TEST_F(AudioSourceTest, AnUnknownGroupIsReportedAndTheSoundStillPlays) {
  AudioSource& source = AddSource(false, tone_);
  source.SetOutputGroup("Voices");
  source.Play();
  EXPECT_NEAR(Step(), 0.4f, 1e-6f);
  // The whole list is compared, so the warning must come exactly once.
  EXPECT_EQ(log_.Texts(LogLevel::Warning),
            std::vector<std::string>{
                "AudioSource on 'Speaker': the mixer has no group 'Voices'; it plays straight to "
                "the device."});
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingAgainReplaysAPlayOnAwakeSource) {
  AudioSource& source = AddSource(true, tone_);
  Step();
  Step();
  source.Node().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FLOAT_EQ(Step(), 0.0f);
  // No step is run before the checks: reactivating starts the clip at once, unlike the first
  // start, which waits for a step.
  source.Node().SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_DOUBLE_EQ(source.Time(), 0.0) << "from the start";
}

TEST(AudioSourceWithoutAudioTest, DoesNothingAndSaysSoOnce) {
  Log::SetConsoleEnabled(false);
  LogCapture log;
  {
    // This scope ends before the log is read, so warnings given while the engine is torn down
    // would count too.
    Engine engine;
    auto scene = std::make_unique<Scene>("Test");
    auto& source = scene->CreateNode("Speaker").AddComponent<AudioSource>();
    engine.AddScene(std::move(scene));
    // These calls come before the first step and find no player behind the source, yet together
    // with the steps below they may cause just one warning.
    source.Play();
    source.PlayOneShot(nullptr);
    source.SetMute(true);
    source.Pause();
    source.UnPause();
    source.Stop();
    source.SetTime(1.0);
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    EXPECT_DOUBLE_EQ(source.ClipLength(), 0.0);
    EXPECT_EQ(source.Player(), nullptr);
  }
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"AudioSource on 'Speaker': there is no audio system; it "
                                     "plays nothing."});
  Log::SetConsoleEnabled(true);
}

TEST_F(AudioSourceTest, SceneFilesSetEveryField) {
  ComponentRegistry registry;
  RegisterAudioComponents(registry);
  SceneLoader loader(registry, catalogue_);
  SceneLoadResult loaded = loader.LoadFromText(R"(nodes:
  - name: Music
    components:
      - type: AudioSource
        clip: tone
        playOnAwake: false
        loop: true
        mute: true
        volume: 0.5
        outputAudioMixerGroup: Effects
)",
                                               "Test.yaml", "Test");
  ASSERT_NE(loaded.scene, nullptr);
  Scene& scene = engine_.AddScene(std::move(loaded.scene));
  auto* source = scene.Find("Music")->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip, tone_);
  EXPECT_FALSE(source->playOnAwake);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->mute);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  // No step has run since the scene was added, so the player must exist and carry the file's
  // settings by then.
  ASSERT_NE(source->Player(), nullptr);
  EXPECT_EQ(source->Player()->OutputGroup(), audio_.Mixer().FindGroup("Effects"));
  EXPECT_TRUE(source->Player()->Loop());
  EXPECT_TRUE(source->Player()->Mute());
  // Invoke picks the method by its name as text. The source's state afterwards shows that the call
  // arrived.
  EXPECT_TRUE(registry.Invoke(*source, "Play"));
  EXPECT_TRUE(source->IsPlaying());
  for (const char* method : {"Pause", "UnPause", "Stop"})
    EXPECT_TRUE(registry.Invoke(*source, method)) << method;
  EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
