// The incoming call: ringing, answering with the music muted, the waveform, the two ways a call
// ends, and the calls that cannot ring.
#include "game/messaging/phone_call.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;

// Welcome makes Mia call with a one-second recording; the music plays on.
class PhoneCallTest : public MessagingTest {
 protected:
  // Two tests call this again after Restart() to get a fresh phone, so it must set up everything a
  // case relies on. The music is given its clip after Start(), since the audio manager it belongs
  // to is part of the phone. It loops so that it is still playing whenever a test looks, which
  // lets muting be told apart from stopping.
  void SetUp() override {
    welcome_ = story_.Conversation("Welcome", mia_, {}, {}, Story::Call{Clip("voice/A"), mia_});
    later_ = story_.Conversation("Later", mia_, {}, {}, Story::Call{Clip("voice/B"), mia_});
    Start({welcome_, later_});
    engine::AudioSource& music = *phone_.audio.manager->musicAudioSource;
    music.SetClip(Clip("voice/B"));
    music.SetLoop(true);
    music.Play();
  }
  // The call of `conversation` rings, as the next visit home makes it.
  void Ring(const char* conversation = "Welcome") {
    // Two steps: completing the conversation only queues its call, and triggering makes the queued
    // call ring. A test that needs a call waiting in the queue does the first step alone.
    phone_.inbox->MarkMessageAsCompleted(conversation);
    phone_.inbox->TriggerPhoneCall();
  }
  // Muted and playing are asked separately because a call mutes the music without stopping it.
  bool MusicMuted() const { return phone_.audio.manager->musicAudioSource->mute; }
  bool MusicPlaying() const { return phone_.audio.manager->musicAudioSource->IsPlaying(); }

  std::shared_ptr<const MessageSO> welcome_, later_;
};

TEST_F(PhoneCallTest, AQueuedCallRingsInALoopWithTheCallerUntilAnswered) {
  Ring();
  EXPECT_TRUE(phone_.callScreen->ActiveSelf());
  EXPECT_EQ(phone_.callerName->text, "Mia");
  EXPECT_EQ(phone_.callerPicture->picture, Picture("Profiles/Mia"));
  EXPECT_TRUE(phone_.answer->Node().ActiveSelf());
  EXPECT_TRUE(phone_.answer->interactable);
  EXPECT_FALSE(phone_.hangUp->Node().ActiveSelf()) << "a ringing call cannot be declined";
  EXPECT_FLOAT_EQ(phone_.waveform->fillAmount, 0.0f);
  // Ringing takes the call off the queue at once, before it is answered.
  EXPECT_FALSE(phone_.inbox->phoneCallQueued);
  Frame(10);  // a second: the 0.2 s ringtone goes round
  EXPECT_TRUE(phone_.ring->IsPlaying());
  EXPECT_TRUE(MusicPlaying());
  // Only answering mutes the music; ringing sounds over it.
  EXPECT_FALSE(MusicMuted());
}

TEST_F(PhoneCallTest, AnAnsweredCallPlaysOnceWithTheMusicMutedAndEndsByItself) {
  Ring();
  Frame(3);
  phone_.answer->Press();
  EXPECT_FALSE(phone_.ring->IsPlaying());
  EXPECT_TRUE(MusicMuted());
  EXPECT_TRUE(phone_.recording->IsPlaying());
  EXPECT_EQ(phone_.recording->clip, Clip("voice/A"));
  // The button stays visible but takes no second press, so one call cannot be answered twice.
  EXPECT_FALSE(phone_.answer->interactable);
  EXPECT_TRUE(phone_.answer->Node().ActiveSelf());
  EXPECT_TRUE(phone_.hangUp->Node().ActiveSelf());

  // The one-second recording, a tenth at a time; a frame shows where playback stood when the
  // frame began.
  for (int frame = 1; frame <= 10; ++frame) {
    Frame();
    // Frame 1 expects 0.0 and frame 10 expects 0.9, so the screen is still up at the last check in
    // this loop; the frame after it finds the recording over and closes the call.
    EXPECT_NEAR(phone_.waveform->fillAmount, 0.1f * static_cast<float>(frame - 1), 0.001f);
    EXPECT_TRUE(phone_.callScreen->ActiveSelf());
  }
  Frame();
  EXPECT_FALSE(phone_.callScreen->ActiveSelf());
  EXPECT_FALSE(phone_.recording->IsPlaying());
  EXPECT_TRUE(phone_.endSound->IsPlaying());
  EXPECT_FALSE(MusicMuted());
  // The fill returns to zero, so the next call does not open with a full waveform.
  EXPECT_FLOAT_EQ(phone_.waveform->fillAmount, 0.0f);
  EXPECT_TRUE(phone_.call->hasCallFinished);
  EXPECT_FALSE(phone_.call->isCallActive);
}

TEST_F(PhoneCallTest, HangingUpStopsTheCallAtOnceAndEmptiesTheQueue) {
  Ring();
  phone_.answer->Press();
  Frame(5);
  phone_.inbox->MarkMessageAsCompleted("Later");  // a call queued during this one
  ASSERT_TRUE(phone_.inbox->phoneCallQueued);
  phone_.hangUp->Press();
  EXPECT_FALSE(phone_.recording->IsPlaying());
  EXPECT_TRUE(phone_.endSound->IsPlaying());
  EXPECT_FALSE(MusicMuted());
  EXPECT_FALSE(phone_.callScreen->ActiveSelf());
  // Hanging up drops whatever is queued, here the call of "Later" that arrived during this one.
  // Both the flag and the clip are cleared, so no later visit home can ring it.
  EXPECT_FALSE(phone_.inbox->phoneCallQueued);
  EXPECT_EQ(phone_.inbox->queuedPhoneCallClip, nullptr);
}

TEST_F(PhoneCallTest, ASecondCallRingsLikeTheFirstWithItsButtonsReadyAgainAndAnsweredOnce) {
  Ring();
  phone_.answer->Press();
  // The recording needs eleven frames to play and close, so twelve leave one to spare.
  Frame(12);
  ASSERT_FALSE(phone_.callScreen->ActiveSelf());

  Ring("Later");
  EXPECT_TRUE(phone_.callScreen->ActiveSelf());
  EXPECT_TRUE(phone_.answer->interactable);
  EXPECT_FALSE(phone_.hangUp->Node().ActiveSelf());
  // A ring that added its listeners without removing the earlier ones would leave two here, and
  // one press would then answer twice.
  EXPECT_EQ(phone_.answer->onClick.ListenerCount(), 1u);
  EXPECT_EQ(phone_.hangUp->onClick.ListenerCount(), 1u);
  phone_.answer->Press();
  EXPECT_EQ(phone_.recording->clip, Clip("voice/B"));
  EXPECT_TRUE(phone_.recording->IsPlaying());
  // The first call left this flag true, so answering or ringing must have reset it.
  EXPECT_FALSE(phone_.call->hasCallFinished);
}

TEST_F(PhoneCallTest, ACallWhoseScreenGoesAwayGivesTheMusicBackAndAnUnansweredOneRingsAgain) {
  struct Case {
    const char* what;
    bool answered;
    bool wholeCallHidden;  // the call's own object (its scene going), or only its screen
  };
  const Case cases[] = {
      {"ringing, screen hidden", false, false},
      {"ringing, call object hidden", false, true},
      {"answered, screen hidden", true, false},
      {"answered, call object hidden", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(disk_.DataFile("messageData.json"));  // Welcome calls once a run
    // The saved messages are deleted before the restart, so the new run starts without Welcome
    // marked as completed and it can call again.
    Restart();
    SetUp();
    Ring();
    Frame(2);
    if (c.answered) phone_.answer->Press();
    Frame(2);
    // The call screen is a child of the call's node, so hiding the node hides the screen as well,
    // along with the three audio sources.
    engine::SceneNode& gone = c.wholeCallHidden ? phone_.call->Node() : *phone_.callScreen;
    gone.SetActive(false);
    Frame(2);
    EXPECT_FALSE(phone_.ring->IsPlaying());
    EXPECT_FALSE(phone_.recording->IsPlaying());
    EXPECT_FALSE(phone_.endSound->IsPlaying()) << "nobody hung up";
    EXPECT_FALSE(MusicMuted());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(phone_.call->isCallActive);
    // An unanswered call goes back into the queue, while an answered one counts as taken, even if
    // it was cut short.
    EXPECT_EQ(phone_.inbox->phoneCallQueued, !c.answered);

    // These steps bring all four cases to the same start: call object active, screen closed, name
    // empty. Without clearing the name, the "Mia" of the first ring would pass for a new one.
    gone.SetActive(true);
    phone_.callScreen->SetActive(false);
    phone_.callerName->text.clear();
    phone_.inbox->TriggerPhoneCall();  // the next visit home
    EXPECT_EQ(phone_.callScreen->ActiveSelf(), !c.answered);
    EXPECT_EQ(phone_.ring->IsPlaying(), !c.answered);
    EXPECT_EQ(phone_.callerName->text, c.answered ? "" : "Mia");
  }
}

TEST_F(PhoneCallTest, ACallMissingAClipOrASourceSaysSoAndClosesItsScreen) {
  // The breaking step is a function that receives the phone, because each case runs on a phone
  // built anew by SetUp().
  struct Case {
    const char* what;
    void (*breakIt)(Phone&);
    const char* warning;
  };
  const Case cases[] = {
      {"no ringtone", [](Phone& p) { p.call->phoneRingClip = nullptr; },
       "One or more AudioClips are not assigned."},
      {"no end sound", [](Phone& p) { p.call->endCallClip = nullptr; },
       "One or more AudioClips are not assigned."},
      {"no source for the recording", [](Phone& p) { p.call->phoneCallSource = nullptr; },
       "One or more AudioSources are not assigned."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(disk_.DataFile("messageData.json"));  // Welcome calls once a run
    Restart();
    SetUp();
    c.breakIt(phone_);
    // Cleared after the setup, so that exactly one warning, the one from ringing, is expected
    // below.
    log_.capture.Clear();
    Ring();
    EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning), ElementsAre(c.warning));
    EXPECT_FALSE(phone_.callScreen->ActiveSelf()) << "the phone is not left covered";
    EXPECT_FALSE(phone_.ring->IsPlaying());
    EXPECT_FALSE(MusicMuted());
  }
}

TEST_F(PhoneCallTest, ACallWithoutTheMusicOrTheInboxItTouchesGoesOnAndSaysWhatItCouldNotDo) {
  phone_.audio.manager->musicAudioSource = nullptr;
  Ring();
  // Ringing comes before the clearing, so only the warnings of answering are counted.
  log_.capture.Clear();
  phone_.answer->Press();
  Frame();
  EXPECT_TRUE(phone_.recording->IsPlaying()) << "the call is played all the same";
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning),
              ElementsAre("The music cannot be muted for the call: there is no AudioManager "
                          "with a music source."));

  log_.capture.Clear();
  // The frame after Destroy lets the inbox be gone before hanging up looks for it.
  Engine().Destroy(phone_.inbox->Node());
  Frame();
  phone_.hangUp->Press();
  EXPECT_FALSE(phone_.callScreen->ActiveSelf());
  // ElementsAre also checks the order: the music is dealt with first, then the queue, and the
  // missing music does not keep the second step from being tried.
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning),
              ElementsAre("The music cannot be given back after the call: there is no "
                          "AudioManager with a music source.",
                          "There is no Inbox to clear the queued call from."));

  // Unanswered, with its screen taken away: nothing can ring it again later.
  phone_.call->phoneCallClip = Clip("voice/B");
  // With the inbox destroyed, the call is given its clip by hand and triggered directly.
  phone_.call->TriggerCall();
  log_.capture.Clear();
  phone_.callScreen->SetActive(false);
  Frame();
  EXPECT_FALSE(phone_.ring->IsPlaying());
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Warning),
              ElementsAre("There is no Inbox to ring the unanswered call again later."));
}

TEST_F(PhoneCallTest, ARecordingThatDoesNotDecodeEndsRightAfterTheAnswer) {
  // The conversation refers to this local clip by address, so it has to outlive the call; it does,
  // as both end with the test. Its file does not exist, so there is nothing to decode.
  engine::ClipAsset broken;
  broken.key = "calls/Broken";
  broken.name = "Broken";
  broken.file = disk_.DataFile("no-such-call.wav");
  const auto brokenCall = story_.Conversation("Broken", mia_, {}, {}, Story::Call{&broken, mia_});
  phone_.inbox->messages.push_back(brokenCall);
  Ring("Broken");
  phone_.answer->Press();
  Frame();
  EXPECT_FALSE(phone_.callScreen->ActiveSelf());
  // Progress taken as position over length would be 0/0 for an empty recording, which is not a
  // number.
  EXPECT_FALSE(std::isnan(phone_.waveform->fillAmount));
  EXPECT_FALSE(MusicMuted());
  EXPECT_TRUE(phone_.endSound->IsPlaying());
}

}  // namespace
}  // namespace game::messaging_test
