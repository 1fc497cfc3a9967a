// The chat's bubbles and answers: what each bubble shows, the message sound, the gallery, the
// answer buttons and what a tap on one does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/utf8.h"
#include "tests/support/messaging_test.h"

namespace game::messaging_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The limit is counted in UTF-16 units while the strings are UTF-8, so bytes, characters and units
// must be kept apart. The cases put it at 35 units, with the three dots added on top.
TEST(AnswerLabelTest, LongAnswersAreCutAtUtf16UnitsWithoutSplittingACharacter) {
  const std::string a35(35, 'a');
  // Each of these characters takes two bytes but one unit: 36 units are 72 bytes, and the cut
  // after 35 units falls at byte 70.
  const std::string e36 = [] {
    std::string text;
    for (int i = 0; i < 36; ++i) text += "\xC3\xA9";  // é, one unit
    return text;
  }();
  const std::string smile = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair: two units
  struct Case {
    std::string answer;
    std::size_t units;
    std::string label;
  };
  // The smile needs two units. After 33 letters it ends exactly at 35 and fits. After 34 it would
  // end at 36, and a cut at 35 would halve it, so it is dropped whole and 34 letters remain before
  // the dots.
  const Case cases[] = {
      {"", 0, ""},
      {a35, 35, a35},
      {a35 + "b", 36, a35 + "..."},
      {e36, 36, e36.substr(0, 70) + "..."},
      {std::string(33, 'a') + smile, 35, std::string(33, 'a') + smile},
      {std::string(34, 'a') + smile, 36, std::string(34, 'a') + "..."},  // the pair stays whole
      {a35 + smile, 37, a35 + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(engine::utf8::Utf16Length(c.answer), c.units);
    EXPECT_EQ(engine::utf8::ShortenedToUtf16(c.answer, Chat::kAnswerLabelLength), c.label);
  }
}

class ChatBubblesTest : public MessagingTest {
 protected:
  void SetUp() override {
    // Comes first, because the rest of the setup works on the phone it prepares.
    Start();
    DevMode();
    // A one-second message sound: each one still sounds when the next bubble comes.
    phone_.audio.manager->messageSound = Clip("voice/A");
  }
  // Counts the sounds still playing, not those ever started. It equals the number of message
  // sounds only while the test stays within the one second that the clip lasts.
  std::size_t MessageSounds() const {
    return phone_.audio.manager->messageAudioSource->Player()->SoundingOneShots();
  }
  static std::string Label(const engine::Button* button) {
    return button->Node().Find("Label")->GetComponent<engine::Text>()->text;
  }
  static const engine::PictureAsset* PictureAt(const engine::SceneNode* bubble, const char* path) {
    return bubble->Find(path)->GetComponent<engine::Image>()->picture;
  }
  static std::string TextAt(const engine::SceneNode* bubble, const char* path) {
    return bubble->Find(path)->GetComponent<engine::Text>()->text;
  }
};

TEST_F(ChatBubblesTest, EachCharacterBubbleShowsItsLineAndCharacterWithTheSoundAndAnswersNone) {
  // The number in a choice is the index of the line to go on at, counted from 0: "Sure!" leads to
  // 4, which is "Bye".
  Open(story_.Conversation("Welcome", mia_,
                           {Line("Hello"), PictureLine(Picture("GalleryImages/Office"), true),
                            VoiceLine(Clip("voice/A")), ChoiceLine("Sure!", 4), Line("Bye")}));
  Settle();
  EXPECT_EQ(phone_.headerName->text, "Mia");
  EXPECT_EQ(phone_.headerPicture->picture, Picture("Profiles/Mia"));
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Hello", "[picture Office]", "[voice A]"));
  const std::vector<engine::SceneNode*> bubbles = phone_.Bubbles();
  for (const engine::SceneNode* bubble : {bubbles[0], bubbles[2]}) {
    EXPECT_EQ(TextAt(bubble, "Message/Info/NameText"), "Mia");
    EXPECT_EQ(PictureAt(bubble, "Message/Info/ProfilePicture"), Picture("Profiles/Mia"));
  }
  // One for each of the three bubbles; the choice that follows them makes no sound.
  EXPECT_EQ(MessageSounds(), 3u);
  EXPECT_EQ(disk_.SaveFile("galleryData.json"),
            R"({"collectedImageNames":["Office"],"newImageCount":0})");

  ASSERT_EQ(phone_.AnswerButtons().size(), 1u);
  phone_.AnswerButtons()[0]->Press();
  // Taken by index, since the reply comes right after the three bubbles 0 to 2 and need not be the
  // last one any more.
  const engine::SceneNode* reply = phone_.Bubbles()[3];  // "Bye" follows at once
  EXPECT_EQ(TextAt(reply, "Message/MessageText"), "Sure!");
  EXPECT_EQ(TextAt(reply, "Message/Info/NameText"), "Alex");
  // The reply carries the player's own name and picture, not those of the character.
  EXPECT_EQ(PictureAt(reply, "Message/Info/ProfilePicture")->key, "GalleryImages/Beach");
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Hello", "[picture Office]", "[voice A]",
                                               "Alex: Sure!", "Mia: Bye"));
  EXPECT_EQ(MessageSounds(), 4u) << "one for Bye, none for the answer";
}

TEST_F(ChatBubblesTest, APictureCollectedBeforeIsShownAsUsualAndKeptOnce) {
  const engine::PictureAsset* office = Picture("GalleryImages/Office");
  // The same picture is sent twice, both times to be collected. The chat must show two bubbles
  // while the gallery holds one entry.
  Open(story_.Conversation("Twice", mia_, {PictureLine(office, true), PictureLine(office, true)}));
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("[picture Office]", "[picture Office]"));
  EXPECT_EQ(phone_.gallery->galleryImages.size(), 1u);
}

TEST_F(ChatBubblesTest, WithoutTheirWidgetsPictureAndVoiceBubblesStillSoundAndCollectNothing) {
  // Swapped before the conversation opens, so both bubbles are made from the templates that lack
  // their widget.
  phone_.chat->imageMessageTemplate = &templates_.imageWithoutWidget;
  phone_.chat->audioMessageTemplate = &templates_.audioWithoutPlayer;
  Open(story_.Conversation(
      "Bare", mia_,
      {PictureLine(Picture("GalleryImages/Office"), true), VoiceLine(Clip("voice/A"))}));
  Settle();
  EXPECT_EQ(phone_.Bubbles().size(), 2u);
  // No value means that no gallery file was written at all, not that it is empty.
  EXPECT_EQ(disk_.SaveFile("galleryData.json"), std::nullopt);
  EXPECT_EQ(MessageSounds(), 2u);
  EXPECT_EQ(TextAt(phone_.Bubbles()[1], "Message/Info/NameText"), "Mia");
  // The list is exact: the voice bubble reports its missing component, the picture bubble says
  // nothing.
  EXPECT_THAT(log_.capture.Texts(engine::LogLevel::Error),
              ElementsAre("AudioMessage component not found on the blueprint."));
}

TEST_F(ChatBubblesTest, AnswerButtonsShowShortenedLabelsAndTheReplyTheWholeAnswer) {
  const std::string longAnswer = "Night shift? Nobody said anything about a night shift.";
  Open(story_.Conversation("Long", mia_, {ChoiceLine("Looks great!", 1, longAnswer, 1)}));
  const std::vector<engine::Button*> buttons = phone_.AnswerButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(Label(buttons[0]), "Looks great!");
  // Plain ASCII, so bytes and units agree here. The label reads "Night shift? Nobody said anything
  // a...", while the reply below must hold the full sentence.
  EXPECT_EQ(Label(buttons[1]), longAnswer.substr(0, 35) + "...");
  for (const engine::Button* button : buttons)
    EXPECT_TRUE(button->GetComponent<engine::CanvasGroup>()->interactable);
  buttons[1]->Press();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Alex: " + longAnswer));
}

TEST_F(ChatBubblesTest, AnAnswerGoesOnAtItsOwnLineBeforeAfterOrBeyondTheChoice) {
  struct Case {
    const char* what;
    int answer;
    std::vector<std::string> transcript;
    bool completed;
  };
  const Case cases[] = {
      {"after", 0, {"Mia: Pick one", "Alex: Later", "Mia: Much later"}, true},
      {"beyond the end", 1, {"Mia: Pick one", "Alex: Done"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Otherwise the completion message of the previous case would still be there and satisfy the
    // last check.
    log_.capture.Clear();
    Open(story_.Conversation("Branch", mia_,
                             {Line("Pick one"), ChoiceLine("Later", 3, "Done", 99), Line("skipped"),
                              Line("Much later")}));
    Settle();
    phone_.AnswerButtons()[static_cast<std::size_t>(c.answer)]->Press();
    // Checked before Settle: the buttons go with the press itself, not some frames later.
    EXPECT_THAT(phone_.AnswerButtons(), IsEmpty());
    Settle();
    EXPECT_EQ(phone_.Transcript(), c.transcript);
    EXPECT_EQ(log_.capture.Contains(engine::LogLevel::Info, "Dialogue completed."), c.completed);
  }
}

TEST_F(ChatBubblesTest, HandleChoiceGoesOnWithoutAReplyAndLeavesTheButtonsAnswering) {
  Open(story_.Conversation(
      "Handled", mia_,
      {ChoiceLine("Yes", 3, "No", 3), Line("skipped"), JumpLine("Handled", 99), Line("Answered")}));
  Settle();
  ASSERT_EQ(phone_.AnswerButtons().size(), 2u);
  phone_.chat->HandleChoice(2);
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Handled")) << "no reply of the player's";
  ASSERT_EQ(phone_.AnswerButtons().size(), 2u) << "the buttons stay";

  // The first button still works after the dialogue has run to its end by the other way, and this
  // time it adds the player's reply.
  phone_.AnswerButtons()[0]->Press();
  EXPECT_THAT(phone_.AnswerButtons(), IsEmpty());
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Mia: Handled", "Alex: Yes", "Mia: Answered"));
}

TEST_F(ChatBubblesTest, OnlyTheAnswersThatAreWrittenGetAButton) {
  Open(story_.Conversation("OnlyB", mia_, {ChoiceLine("", 0, "Only me", 2), Line("x"), Line("B")}));
  ASSERT_EQ(phone_.AnswerButtons().size(), 1u);
  EXPECT_EQ(Label(phone_.AnswerButtons()[0]), "Only me");
  phone_.AnswerButtons()[0]->Press();
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Alex: Only me", "Mia: B"));

  log_.capture.Clear();
  // With no written answer there is nothing to press. The dialogue stops at the choice, with one
  // warning, and is not counted as completed.
  Open(story_.Conversation("None", mia_, {ChoiceLine("", 1), Line("never")}));
  Settle();
  EXPECT_THAT(phone_.AnswerButtons(), IsEmpty());
  EXPECT_THAT(phone_.Transcript(), IsEmpty());
  EXPECT_THAT(
      log_.capture.Texts(engine::LogLevel::Warning),
      ElementsAre("The choice at line 0 of None has no answer; the dialogue cannot go on."));
  EXPECT_FALSE(log_.capture.Contains(engine::LogLevel::Info, "Dialogue completed."));
}

TEST_F(ChatBubblesTest, TwoTapsOnAnswersInOneFrameGiveOneReplyAndOneDialogue) {
  log_.capture.Clear();
  Open(story_.Conversation("Quick", mia_,
                           {ChoiceLine("A", 1, "B", 2), JumpLine("After A", 3), Line("After B")}));
  // Kept from before the first press, since the list is empty after it. No frame runs between the
  // three presses, so the old buttons can still be pressed and must do nothing.
  std::vector<engine::Button*> buttons = phone_.AnswerButtons();
  buttons[0]->Press();
  buttons[1]->Press();
  buttons[0]->Press();
  Settle();
  EXPECT_THAT(phone_.Transcript(), ElementsAre("Alex: A", "Mia: After A"));
  // Each message may occur once; a second dialogue started by the later presses would complete
  // again and repeat them.
  EXPECT_THAT(log_.capture.Texts(),
              ElementsAre("Dialogue completed.", "Marked message as completed: Quick"));
}

}  // namespace
}  // namespace game::messaging_test
