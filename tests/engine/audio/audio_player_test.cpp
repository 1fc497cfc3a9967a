/*
 * Drives an AudioPlayer directly, without an engine or device, so that expectations can be exact
 * frame counts and sample values. Time moves either through Advance, which produces no sound, or
 * by mixing into an interleaved stereo buffer, where the left sample of frame n is out[2 * n];
 * both move the same position. Seconds turn into frames at 48000 a second. A constant clip shows
 * how levels add up, while a ramp of N frames holds n / N on the left of frame n and the negative
 * on the right, so one sample tells which frame was read.
 */
#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/mixer.h"
#include "tests/engine/audio/test_audio.h"

namespace engine {
namespace {

using test::ConstantClip;
using test::RampClip;

// Mix adds to the buffer it is given, so starting from zeros leaves the player's own output. The
// buffer's size, two samples a frame, sets how many frames are mixed.
std::vector<float> MixFrames(AudioPlayer& player, std::int64_t frames) {
  std::vector<float> out(static_cast<std::size_t>(frames * 2), 0.0f);
  player.Mix(out);
  return out;
}

TEST(AudioPlayerTest, PlaysForExactlyTheClipsLengthThenStopsAndRewinds) {
  AudioPlayer player;
  player.SetClip(ConstantClip(4800, 0.5f));
  EXPECT_FALSE(player.IsPlaying());
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  player.Advance(4799);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_DOUBLE_EQ(player.Time(), 4799.0 / 48000.0);
  // One of the 4800 frames is left, so only the first of these three carries the clip and the
  // other two keep their zeros.
  const std::vector<float> last = MixFrames(player, 3);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Time(), 0.0);
  EXPECT_EQ(last, (std::vector<float>{0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST(AudioPlayerTest, PauseHoldsThePositionAndEitherPlayOrUnPauseResumes) {
  for (bool resumeWithPlay : {false, true}) {
    SCOPED_TRACE(resumeWithPlay ? "Play" : "UnPause");
    AudioPlayer player;
    player.SetClip(RampClip(4800));
    player.Play();
    player.Advance(1000);
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsPaused());
    // Mixing while paused must neither write sound nor use up frames, or the ramp would resume
    // past frame 1000.
    EXPECT_EQ(MixFrames(player, 2000), std::vector<float>(4000, 0.0f));
    EXPECT_EQ(player.TimeFrames(), 1000);
    resumeWithPlay ? player.Play() : player.UnPause();
    EXPECT_TRUE(player.IsPlaying());
    const std::vector<float> out = MixFrames(player, 1);
    EXPECT_FLOAT_EQ(out[0], 1000.0f / 4800.0f);
    EXPECT_FLOAT_EQ(out[1], -1000.0f / 4800.0f);
  }
}

TEST(AudioPlayerTest, WhereEachWayOfStartingBegins) {
  struct Case {
    const char* label;
    std::int64_t playedBefore;  // frames played first
    void (*act)(AudioPlayer&);
    std::int64_t expected;  // position right after
  };
  const std::vector<Case> cases = {
      {"Play while playing restarts", 1000, [](AudioPlayer& p) { p.Play(); }, 0},
      {"Stop rewinds", 1000,
       [](AudioPlayer& p) {
         p.Stop();
         p.Play();
       },
       0},
      {"Stop, seek, Play starts at the seek", 1000,
       [](AudioPlayer& p) {
         p.Stop();
         // 0.05 s is frame 2400. Play keeps a position set while stopped, whereas Play on a
         // playing clip goes back to 0.
         p.SetTime(0.05);
         p.Play();
       },
       2400},
      {"seek while playing jumps", 1000, [](AudioPlayer& p) { p.SetTime(0.025); }, 1200},
      {"seek before the start clamps", 1000, [](AudioPlayer& p) { p.SetTime(-3.0); }, 0},
      {"seek past the end clamps", 1000, [](AudioPlayer& p) { p.SetTime(30.0); }, 4800},
      {"NaN seek is ignored", 1000,
       [](AudioPlayer& p) { p.SetTime(std::numeric_limits<double>::quiet_NaN()); }, 1000},
      {"a new clip stops and rewinds", 1000, [](AudioPlayer& p) { p.SetClip(RampClip(4800)); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AudioPlayer player;
    player.SetClip(RampClip(4800));
    player.Play();
    player.Advance(c.playedBefore);
    c.act(player);
    EXPECT_EQ(player.TimeFrames(), c.expected);
  }
}

TEST(AudioPlayerTest, ANewClipStopsTheOldOneAndNeedsItsOwnPlay) {
  AudioPlayer player;
  player.SetClip(ConstantClip(4800, 0.5f));
  player.Play();
  player.SetClip(ConstantClip(4800, 0.25f));
  EXPECT_FALSE(player.IsPlaying());
  player.SetClip(nullptr);
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
  player.SetTime(1.0);
  EXPECT_EQ(player.TimeFrames(), 0);
}

TEST(AudioPlayerTest, LoopingWrapsWithoutAGapOrAnEnd) {
  AudioPlayer player;
  player.SetClip(RampClip(1000));
  player.SetLoop(true);
  player.Play();
  // Two whole rounds and 100 frames more, so the position wraps to 100 rather than standing at
  // 2100.
  player.Advance(2 * 1000 + 100);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.TimeFrames(), 100);
  // Mixed across the wrap, frame 900 of the output is frame 0 of the clip again.
  const std::vector<float> out = MixFrames(player, 1000);
  EXPECT_FLOAT_EQ(out[2 * 899], 999.0f / 1000.0f);
  EXPECT_EQ(out[2 * 900], 0.0f);
  EXPECT_FLOAT_EQ(out[2 * 901], 1.0f / 1000.0f);
  EXPECT_EQ(player.TimeFrames(), 100);
  player.SetLoop(false);
  // From frame 100 this reaches the end exactly, which without looping ends the clip.
  player.Advance(900);
  EXPECT_FALSE(player.IsPlaying());
}

TEST(AudioPlayerTest, MuteSilencesButTimeGoesOn) {
  AudioPlayer player;
  player.SetClip(RampClip(4800));
  player.Play();
  player.SetMute(true);
  EXPECT_EQ(MixFrames(player, 1200), std::vector<float>(2400, 0.0f));
  EXPECT_EQ(player.TimeFrames(), 1200);
  player.SetMute(false);
  // The ramp proves that the muted frames were used up: the first sample heard is that of frame
  // 1200, not frame 0.
  EXPECT_FLOAT_EQ(MixFrames(player, 1)[0], 1200.0f / 4800.0f);
}

TEST(AudioPlayerTest, OneShotsOverlapAndSum) {
  AudioPlayer player;
  const auto click = ConstantClip(1000, 0.25f);
  player.PlayOneShot(click);
  player.Advance(500);
  player.PlayOneShot(click);  // the first is half-way through
  EXPECT_EQ(player.SoundingOneShots(), 2u);
  EXPECT_FALSE(player.IsPlaying());  // one-shots are not the source's own clip
  // The first click has 500 frames left and the second all 1000, so frames 0 to 499 hold 0.25 +
  // 0.25 and later ones 0.25. Afterwards the second has 250 left, which the steps of 249 and 1
  // below use up to the frame.
  const std::vector<float> out = MixFrames(player, 750);
  EXPECT_EQ(out[0], 0.5f);
  EXPECT_EQ(out[2 * 499 + 1], 0.5f);
  EXPECT_EQ(out[2 * 500], 0.25f);
  EXPECT_EQ(player.SoundingOneShots(), 1u);
  player.Advance(249);
  EXPECT_EQ(player.SoundingOneShots(), 1u);
  player.Advance(1);
  EXPECT_EQ(player.SoundingOneShots(), 0u);
}

TEST(AudioPlayerTest, OneShotsSoundOverTheClipAndFollowPauseAndStop) {
  AudioPlayer player;
  player.SetClip(ConstantClip(48000, 0.5f));
  player.Play();
  player.PlayOneShot(ConstantClip(1000, 0.25f), 0.5f);
  EXPECT_EQ(MixFrames(player, 1)[0], 0.5f + 0.125f);
  player.Pause();
  // Five times the one-shot's length: it would be gone by now if pausing held only the clip.
  player.Advance(5000);
  EXPECT_EQ(player.SoundingOneShots(), 1u);
  player.UnPause();
  EXPECT_EQ(MixFrames(player, 1)[0], 0.5f + 0.125f);
  player.Stop();
  EXPECT_EQ(player.SoundingOneShots(), 0u);
  EXPECT_EQ(MixFrames(player, 1)[0], 0.0f);
  player.PlayOneShot(nullptr);
  EXPECT_EQ(player.SoundingOneShots(), 0u);
}

TEST(AudioPlayerTest, OutputIsAddedWithVolumeAndGroupGain) {
  AudioMixer mixer;
  MixerGroup* effects = mixer.AddGroup("Effects", mixer.Master());
  effects->SetVolumeDb(-6.02f);
  AudioPlayer player;
  player.SetClip(ConstantClip(100, 0.8f));
  player.SetOutputGroup(effects);
  player.SetVolume(0.5f);
  player.Play();
  // Starting from 0.1 instead of silence shows that Mix adds to what is there. The gain is about
  // 0.5 * 0.5, so the clip's 0.8 contributes about 0.2.
  std::vector<float> out(20, 0.1f);
  player.Mix(out);
  const double gain = 0.5 * std::pow(10.0, -6.02 / 20.0);
  EXPECT_FLOAT_EQ(out[0], 0.1f + static_cast<float>(0.8 * gain));
  EXPECT_NEAR(out[0] - 0.1f, 0.2f, 1e-4);
}

TEST(AudioPlayerTest, VolumeStaysBetweenZeroAndOne) {
  AudioPlayer player;
  // The cases share one player. Numbers outside the range go to the nearer end; NaN is set when
  // the volume is already 1 and must leave it reading 1.
  for (auto [set, expected] :
       std::vector<std::pair<float, float>>{{0.3f, 0.3f},
                                            {-1.0f, 0.0f},
                                            {4.0f, 1.0f},
                                            {std::numeric_limits<float>::quiet_NaN(), 1.0f}}) {
    SCOPED_TRACE(set);
    player.SetVolume(set);
    EXPECT_EQ(player.Volume(), expected);
  }
}

}  // namespace
}  // namespace engine
