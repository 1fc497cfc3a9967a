/*
 * Checks how transcripts are read from YAML and which findings they cause, for voice messages and
 * for phone calls. Conversation writes a small file around the transcript under test, Findings
 * parses and checks it, and the tests compare the complete list of messages, so an extra, missing
 * or reordered finding fails too. Captions that start after their clip has ended are tested
 * separately with CheckTranscriptTimes, which needs the real clips from the assets folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../content_fixtures.h"
#include "engine/core/log.h"
#include "game/content/content_loader.h"
#include "game/content/tool/content_check.h"
#include "game/content/tool/transcript_timing_check.h"

namespace game {
namespace {

class TranscriptCheckTest : public ::testing::Test {
 protected:
  // The console switch belongs to the whole program and not to one test, so TearDown has to turn
  // it back on for the tests that follow.
  void SetUp() override { engine::Log::SetConsoleEnabled(false); }
  void TearDown() override { engine::Log::SetConsoleEnabled(true); }

  // A conversation whose one line is a voice message carrying `transcript` (YAML written under
  // the line's `transcript:` key, or nothing for none), and whose call carries `call`.
  static std::string Conversation(const std::string& transcript, const std::string& call = "") {
    std::string text =
        "characterSO: Mia\n"
        "triggersPhoneCall: true\n"
        "callerCharacterSO: Mia\n"
        "phoneCallClip: calls/MiaWelcome\n";
    // Nothing is put after the colon, so the argument starts with its own space or line break. An
    // empty argument leaves the key out, which is a different case from a transcript with blank
    // text.
    text += call.empty() ? "" : "transcript:" + call + "\n";
    text +=
        "dialogueSO:\n"
        "  messages:\n"
        "    - messageType: Audio\n"
        "      messageAudioClip: voice/MiaHello\n";
    if (!transcript.empty()) text += "      transcript:" + transcript + "\n";
    return text;
  }

  std::vector<std::string> Findings(const std::string& conversation) {
    const std::vector<ContentText> files = {
        {"characters/Mia", "characterName: Mia\n", "Mia.yaml"},
        {"conversations/Call", conversation, "Call.yaml"},
    };
    // Kept in a member so that a test can look into the parsed library after it has seen the
    // findings.
    load_ = ParseContent(files, catalogue_);
    std::vector<std::string> texts;
    for (const ContentFinding& finding : CheckContent(load_, catalogue_).findings)
      texts.push_back(finding.ToString());
    return texts;
  }

  engine::AssetCatalogue catalogue_ = content_testing::FixtureCatalogue();
  ContentLoadResult load_;
};

// Given to the call when the voice message is under test; without it the list would also hold the
// note about the call's missing transcript.
constexpr const char* kCallTranscript = " \"Hi, it's Mia.\"";

TEST_F(TranscriptCheckTest, ReadsOneTextOrTimedCaptions) {
  ASSERT_TRUE(Findings(Conversation(" Hello there",
                                    "\n  - {at: 0.5, text: A}\n"
                                    "  - {at: 4, text: B}"))
                  .empty());
  const auto call = load_.library.Find<MessageSO>("Call");
  ASSERT_TRUE(call);
  const Transcript& voice = call->dialogueSO->messages[0].transcript;
  EXPECT_FALSE(voice.timed);
  ASSERT_EQ(voice.lines.size(), 1u);
  EXPECT_EQ(voice.lines[0].text, "Hello there");
  EXPECT_EQ(voice.FullText(), "Hello there");

  const Transcript& spoken = call->transcript;
  EXPECT_TRUE(spoken.timed);
  ASSERT_EQ(spoken.lines.size(), 2u);
  EXPECT_EQ(spoken.lines[1].line, 7);
  // The caption showing follows the clip: none before the first, then the latest started.
  EXPECT_EQ(spoken.At(0.2), nullptr);
  // A caption starts exactly at its time: 0.5 already gives A, and 3.99 is still short of B at 4.
  // The last one has no end, so 100 gives B.
  EXPECT_EQ(spoken.At(0.5)->text, "A");
  EXPECT_EQ(spoken.At(3.99)->text, "A");
  EXPECT_EQ(spoken.At(100)->text, "B");
  EXPECT_EQ(spoken.FullText(), "A B");
}

TEST_F(TranscriptCheckTest, ReportsCaptionsAPlayerCouldNotRead) {
  struct Case {
    const char* transcript;
    std::vector<std::string> findings;
  };
  // Times must rise strictly: 2 followed by 2 is reported just like 2 followed by 1. One caption
  // can have two findings, as the empty text at a repeated time shows. Where a second number
  // follows the line, it is the column: in "        - {at: soon" the value starts at column 16.
  const Case cases[] = {
      {"",
       {"Call.yaml:9: note: the voice message has no transcript: players with the sound off "
        "will miss this"}},
      {" \"  \"", {"Call.yaml:10: error: transcript: a caption without text shows nothing"}},
      {"\n        - {at: 2, text: A}\n        - {at: 1, text: B}",
       {"Call.yaml:12: error: transcript: this caption starts at 1 s, not after the one before it "
        "(2 s): captions are shown in the order of their times"}},
      {"\n        - {at: 2, text: A}\n        - {at: 2, text: ''}",
       {"Call.yaml:12: error: transcript: a caption without text shows nothing",
        "Call.yaml:12: error: transcript: this caption starts at 2 s, not after the one before it "
        "(2 s): captions are shown in the order of their times"}},
      {"\n        - {at: soon, text: A}",
       {"Call.yaml:11:16: error: transcript.at: expects the seconds from the start of the clip "
        "(0 or more, for example 2.5), not 'soon'"}},
      {"\n        - {at: -1, text: A}",
       {"Call.yaml:11:16: error: transcript.at: expects the seconds from the start of the clip "
        "(0 or more, for example 2.5), not '-1'"}},
      {"\n        - {text: A}",
       {"Call.yaml:11:11: error: transcript: a timed line needs its time: "
        "at: seconds"}},
      {"\n        - {at: 1, txt: A}",
       {"Call.yaml:11:19: error: transcript.txt: unknown field; did you mean 'text'?"}},
      {" {at: 1, text: A}",
       {"Call.yaml:10:19: error: transcript: expects a text, or a list of timed lines ({at: 2.5, "
        "text: ...}), not a map"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transcript);
    EXPECT_EQ(Findings(Conversation(c.transcript, kCallTranscript)), c.findings);
  }
}

TEST_F(TranscriptCheckTest, ACallWithoutTranscriptIsANoteAndOneThatNeverRingsAWarning) {
  EXPECT_EQ(Findings(Conversation(" Hi")),
            (std::vector<std::string>{"Call.yaml:2: note: the call has no transcript: players "
                                      "with the sound off will miss this"}));
  EXPECT_EQ(Findings("characterSO: Mia\ntranscript: Hello\ndialogueSO: {messages: []}\n"),
            (std::vector<std::string>{"Call.yaml:2: warning: transcript is the call's, and this "
                                      "conversation makes no call: it is never shown"}));
  // Without a messageType the line counts as a Text message, which has no clip for a transcript to
  // go with.
  EXPECT_EQ(Findings("characterSO: Mia\ndialogueSO:\n  messages:\n    - messageText: Hi\n"
                     "      transcript: Hello\n"),
            (std::vector<std::string>{
                "Call.yaml:5: warning: transcript does nothing on a Text message"}));
}

// Against the clips' real lengths: the bundled voice note voice/MiaRules lasts about 13 s.
TEST_F(TranscriptCheckTest, ACaptionPastTheEndOfItsClipIsAnError) {
  // Replaces the fixture's catalogue with a scan of the real assets, because the clip's length has
  // to come from the recording itself.
  catalogue_ = engine::AssetCatalogue::Scan(UNREAD_SOURCE_DIR "/assets");
  const std::vector<ContentText> files = {
      {"dialogues/Rules",
       "messages:\n  - messageType: Audio\n    messageAudioClip: voice/MiaRules\n"
       "    transcript:\n      - {at: 12.5, text: in time}\n      - {at: 13.5, text: too late}\n",
       "Rules.yaml"},
  };
  const ContentLoadResult load = ParseContent(files, catalogue_);
  // Stops here if the YAML did not parse, so that a reading mistake is not taken for a wrong
  // result of the time check.
  ASSERT_TRUE(load.errors.empty());
  std::vector<std::string> texts;
  for (const ContentFinding& finding : CheckTranscriptTimes(load.library))
    texts.push_back(finding.ToString());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Rules.yaml:6: error: transcript: this caption starts at 13.5 s, and the "
                       "voice message voice/MiaRules lasts 13.03925 s: it would never be on "
                       "screen"}));
}

}  // namespace
}  // namespace game
