/*
 * Plays voice messages from chat bubbles and checks the button, icon, waveform and sound of each.
 * All bubbles share the audio object's one dialogue source, and the static currentPlayingMessage
 * names the bubble that used it last, so starting one has to reset another. A test builds the
 * scene, steps once so the bubbles start up, then presses buttons and steps on. Each step is 0.1
 * s, and Step returns the sound level that the tests compare with the clip's level times the
 * slider's gain.
 */
#include "game/media/audio_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"

namespace game {
namespace {

using AudioRig = test::AudioObject;
using test::Disk;
using test::GameRun;

constexpr float kDefaultDialogueGain = 0.75f;  // the dialogue slider's first-run position

// An audio bubble as the chat makes it: created under the chat's list, its clip stored right
// after, before it first becomes active.
struct AudioBubble {
  engine::Ref<AudioMessage> message;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> waveform;
};

class AudioMessageTest : public ::testing::Test {
 protected:
  // Builds the bubble's node tree and fills in the component's fields. They must be set before the
  // first step, when the component starts and looks at them. A null clip name leaves the message
  // without a clip.
  AudioBubble AddBubble(engine::SceneNode& parent, const char* name, const char* clip) {
    AudioBubble bubble;
    engine::SceneNode& node = parent.CreateChild(name);
    bubble.button = node.AddComponent<engine::Button>();
    bubble.icon = node.CreateChild("Icon").AddComponent<engine::Image>();
    auto& waveform = node.CreateChild("Waveform").AddComponent<engine::Image>();
    // Lets fillAmount show progress from one side to the other, from 0 to 1.
    waveform.fillMethod = engine::FillMethod::Horizontal;
    bubble.waveform = waveform;
    AudioMessage& message = node.AddComponent<AudioMessage>();
    message.playPauseButton = bubble.button;
    message.playPauseImage = bubble.icon;
    message.waveformImage = bubble.waveform;
    message.playSprite = PlayIcon();
    message.pauseSprite = PauseIcon();
    message.audioClip = clip != nullptr ? run_.Clip(clip) : nullptr;
    bubble.message = message;
    return bubble;
  }

  // The play scene with its audio object and two voice messages A and B in the chat.
  void StartWithTwoBubbles() {
    run_.AddScene([&](engine::Scene& scene) {
      rig_ = test::AddAudioObject(scene, run_);
      engine::SceneNode& chat = scene.CreateNode("Chat");
      a_ = AddBubble(chat, "A", "voice/A");
      b_ = AddBubble(chat, "B", "voice/B");
    });
    // Runs the start-up of the new objects, in which each message finds the dialogue source for
    // itself; AddBubble does not assign it.
    run_.Step();
  }

  // Any two different pictures of the test disk serve as icons; they only need to be told apart.
  const engine::PictureAsset* PlayIcon() const { return run_.Picture("Moderation/Sunset"); }
  const engine::PictureAsset* PauseIcon() const { return run_.Picture("Profiles/Mia"); }

  // For a bubble that was reset, not a paused one, which keeps its waveform. It leaves the shared
  // source out, since another bubble may be playing on it.
  void ExpectIdle(const AudioBubble& bubble) const {
    EXPECT_FALSE(bubble.message->isPlaying);
    EXPECT_EQ(bubble.icon->picture, PlayIcon());
    EXPECT_FLOAT_EQ(bubble.waveform->fillAmount, 0.0f);
  }
  // Checks the shared state as well as the bubble: the current message, and the clip and playback
  // of the one source.
  void ExpectPlaying(const AudioBubble& bubble, const char* clip) const {
    EXPECT_TRUE(bubble.message->isPlaying);
    EXPECT_EQ(bubble.icon->picture, PauseIcon());
    EXPECT_EQ(AudioMessage::currentPlayingMessage, bubble.message);
    EXPECT_EQ(rig_.dialogue->clip, run_.Clip(clip));
    EXPECT_TRUE(rig_.dialogue->IsPlaying());
  }

  test::QuietLog log_;
  Disk disk_;
  // Built from disk_, so it must be declared after it; it is then also destroyed first.
  GameRun run_{disk_};
  AudioRig rig_;
  AudioBubble a_, b_;
};

TEST_F(AudioMessageTest, TwoBubblesTakeTurnsOnTheOneDialogueSource) {
  StartWithTwoBubbles();
  ExpectIdle(a_);
  ExpectIdle(b_);
  EXPECT_EQ(a_.message->audioSource, rig_.dialogue);
  EXPECT_EQ(AudioMessage::currentPlayingMessage, nullptr);

  a_.button->Press();
  ExpectPlaying(a_, "voice/A");
  EXPECT_NEAR(run_.Step(3), Disk::kVoiceALevel * kDefaultDialogueGain, 1e-4f);
  // The frame's update reads the position before the audio moves on: 0.2 s of the 1 s clip.
  EXPECT_NEAR(a_.waveform->fillAmount, 0.2f, 1e-4f);

  b_.button->Press();
  ExpectIdle(a_);
  ExpectPlaying(b_, "voice/B");
  EXPECT_DOUBLE_EQ(rig_.dialogue->Time(), 0.0);
  // Only B sounds: A's clip was replaced on the shared source, not mixed with B's.
  EXPECT_NEAR(run_.Step(2), Disk::kVoiceBLevel * kDefaultDialogueGain, 1e-4f);
  EXPECT_FLOAT_EQ(a_.waveform->fillAmount, 0.0f);
  // Two steps, but the second update reads the position before the audio moves on: 0.1 s of a 1 s
  // clip.
  EXPECT_NEAR(b_.waveform->fillAmount, 0.1f, 1e-4f);
  // The text after << is built only when the check fails, and then there is at least one entry, so
  // front() is not called on an empty list.
  EXPECT_TRUE(log_.capture.Entries().empty()) << log_.capture.Texts().front();
}

TEST_F(AudioMessageTest, APressAfterAPauseStartsTheClipAgainFromTheBeginning) {
  StartWithTwoBubbles();
  a_.button->Press();
  // The fourth update reads 0.3 s, while the source itself has moved on to 0.4 s.
  run_.Step(4);
  ASSERT_NEAR(a_.waveform->fillAmount, 0.3f, 1e-4f);

  a_.button->Press();  // pause
  EXPECT_FALSE(a_.message->isPlaying);
  EXPECT_EQ(a_.icon->picture, PlayIcon());
  // A pause keeps the bubble as the current message, unlike a clip that runs out, which clears it.
  EXPECT_EQ(AudioMessage::currentPlayingMessage, a_.message);
  EXPECT_TRUE(rig_.dialogue->IsPaused());
  // The level is exactly zero because the paused source adds no sound.
  EXPECT_FLOAT_EQ(run_.Step(2), 0.0f);
  EXPECT_NEAR(a_.waveform->fillAmount, 0.3f, 1e-4f) << "the waveform keeps its place";

  a_.button->Press();  // again: from 0 s, not from 0.4 s
  ExpectPlaying(a_, "voice/A");
  EXPECT_DOUBLE_EQ(rig_.dialogue->Time(), 0.0);
  run_.Step(2);
  EXPECT_NEAR(a_.waveform->fillAmount, 0.1f, 1e-4f);

  a_.button->Press();  // pause A, then play B: A's waveform empties at once
  b_.button->Press();
  ExpectIdle(a_);
  ExpectPlaying(b_, "voice/B");
}

TEST_F(AudioMessageTest, AClipThatEndsReturnsItsBubbleToIdleAndPlaysAgainFromTheStart) {
  run_.AddScene([&](engine::Scene& scene) {
    rig_ = test::AddAudioObject(scene, run_);
    a_ = AddBubble(scene.CreateNode("Chat"), "A", "voice/Short");  // 0.25 s
  });
  run_.Step();
  a_.button->Press();
  // The third update reads 0.2 s of 0.25 s, so the bubble still counts as playing although the
  // clip runs out later in that same step.
  run_.Step(3);
  EXPECT_TRUE(a_.message->isPlaying) << "the end is seen in the frame after it";
  run_.Step();
  ExpectIdle(a_);
  EXPECT_EQ(AudioMessage::currentPlayingMessage, nullptr);

  a_.button->Press();
  ExpectPlaying(a_, "voice/Short");
  EXPECT_DOUBLE_EQ(rig_.dialogue->Time(), 0.0);
}

TEST_F(AudioMessageTest, VoiceMessagesFollowTheDialogueSliderNotTheEffectsSlider) {
  StartWithTwoBubbles();
  // The two sliders get different values, so following the wrong one would give 0.1 of the clip's
  // level instead of 0.5.
  rig_.dialogueSlider->SetValue(0.5f);
  rig_.effectsSlider->SetValue(0.1f);
  a_.button->Press();
  EXPECT_NEAR(run_.Step(), Disk::kVoiceALevel * 0.5f, 1e-4f);
}

TEST_F(AudioMessageTest, ABubbleWithoutAClipOrAnAudioManagerStaysInert) {
  struct Case {
    const char* name;
    const char* clip;
    bool withAudioManager;
    const char* warning;
    bool interactable;
  };
  // The two faults differ at the button: a missing clip disables it, while a missing manager
  // leaves it enabled but with nothing listening.
  const std::vector<Case> cases = {
      {"no clip", nullptr, true, "AudioClip is not assigned.", false},
      {"no audio manager", "voice/A", false, "AudioManager instance not found.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has its own log and run, so the warning compared below is that row's alone.
    test::QuietLog log;
    GameRun run(disk_);
    AudioBubble bubble;
    run.AddScene([&](engine::Scene& scene) {
      if (c.withAudioManager) test::AddAudioObject(scene, run);
      bubble = AddBubble(scene.CreateNode("Chat"), "A", c.clip);
    });
    run.Step();
    EXPECT_EQ(log.capture.Texts(engine::LogLevel::Warning), std::vector<std::string>{c.warning});
    EXPECT_EQ(bubble.button->interactable, c.interactable);
    EXPECT_EQ(bubble.button->onClick.ListenerCount(), 0u);

    bubble.message->OnPlayPauseButtonClick();  // a scene binding reaches it all the same
    run.Step();
    EXPECT_FALSE(bubble.message->isPlaying);
    // The current message is static and shared by all runs, so an inert bubble must not leave
    // itself there.
    EXPECT_EQ(AudioMessage::currentPlayingMessage, nullptr);
  }
}

}  // namespace
}  // namespace game
