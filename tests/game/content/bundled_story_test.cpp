// What the bundled story promises its players and the playthroughs written against it, beyond
// what `unread-content check` asks of any content.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/picture_size.h"
#include "game/content/content_loader.h"

namespace game {
namespace {

// The chat cuts an answer longer than this many UTF-16 units and adds "...".
constexpr std::size_t kLongestWholeAnswer = 35;

// Counts the UTF-16 units of UTF-8 text without converting it. The letter "é" is the bytes C3 A9:
// the first counts one and the second, a continuation byte, counts none. An emoji such as F0 9F 98
// 80 counts two on its first byte alone.
std::size_t Utf16Units(const std::string& utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    // Plain char may be signed; a byte of 0xF0 would then be negative and fail the comparison with
    // 0xF0 below.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // a character starts here
    if (byte >= 0xF0) ++units;           // four UTF-8 bytes are two UTF-16 units
  }
  return units;
}

// Loads the story once for the suite, as the tests only read the shared result.
class BundledStoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Log::SetConsoleEnabled(false);
    catalogue_ =
        new engine::AssetCatalogue(engine::AssetCatalogue::Scan(UNREAD_SOURCE_DIR "/assets"));
    engine::Log::SetConsoleEnabled(true);
    result_ = new ContentLoadResult(LoadContent(*catalogue_));
  }
  static void TearDownTestSuite() {
    // The records point at pictures and clips found through the catalogue, so they go first.
    delete result_;
    delete catalogue_;
  }
  // A fatal failure in SetUp skips the test body, so the tests can use the library without
  // checking the load again.
  void SetUp() override { ASSERT_TRUE(result_->Ok()) << result_->ErrorText(); }

  static std::vector<std::shared_ptr<const MessageSO>> Conversations() {
    return result_->library.Conversations();
  }

  // The names of every conversation that must be completed before `conversation` is shown.
  static std::set<std::string> Before(const MessageSO& conversation) {
    // Walks the requirements with a stack of conversations still to be visited. If D requires B
    // and C, and both require A, the walk from D gives A, B and C, and A is followed only once.
    std::set<std::string> names;
    std::vector<const MessageSO*> pending{&conversation};
    while (!pending.empty()) {
      const MessageSO* current = pending.back();
      pending.pop_back();
      for (const MessageSO* requirement : current->messageRequirements) {
        // insert().second is false for a name already met, so the walk also ends when requirements
        // form a cycle. Null entries are passed over.
        if (requirement && names.insert(requirement->name).second) pending.push_back(requirement);
      }
    }
    return names;
  }

  static engine::AssetCatalogue* catalogue_;
  static ContentLoadResult* result_;
};

engine::AssetCatalogue* BundledStoryTest::catalogue_ = nullptr;
ContentLoadResult* BundledStoryTest::result_ = nullptr;

// The last conversation waits for every other one, those that open on one side of a choice
// included (a requirement on the side not taken is met once it can never open), so nothing
// can be read after it in any path and the end card follows it.
TEST_F(BundledStoryTest, TheLastConversationComesAfterEveryOtherOnEveryPath) {
  std::set<std::string> others;
  std::shared_ptr<const MessageSO> last;
  for (const auto& conversation : Conversations()) {
    if (conversation->name == "TessGoodnight") {
      last = conversation;
    } else {
      others.insert(conversation->name);
    }
  }
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(Before(*last), others);
}

// The pictures the viewer shows full screen, that can be the wallpaper or that a bubble
// enlarges are bundled at twice the phone's drawn size (360 wide), so they stay sharp on a
// phone's screen; the gallery and the bubbles draw them from halved copies.
TEST_F(BundledStoryTest, EveryPictureShownFullScreenIsBundledAtTwiceTheDrawnSize) {
  constexpr int kTwiceTheDrawnWidth = 2 * 360;
  std::size_t pictures = 0;
  for (const char* folder : {"GalleryImages", "Chat"}) {
    for (const engine::PictureAsset* picture : catalogue_->PicturesUnder(folder)) {
      const std::optional<engine::PictureDimensions> size = engine::ReadPictureSize(*picture);
      ASSERT_TRUE(size.has_value()) << picture->key;
      EXPECT_GE(size->width, kTwiceTheDrawnWidth) << picture->key;
      ++pictures;
    }
  }
  EXPECT_EQ(pictures, 16u) << "the 15 the gallery counts and the device notice";
}

TEST_F(BundledStoryTest, EveryAnswerIsShownWholeOnItsButton) {
  for (const auto& conversation : Conversations()) {
    const auto& lines = conversation->dialogueSO->messages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].messageType != MessageType::Choice) continue;
      for (const std::string& answer : {lines[i].choice.answerA, lines[i].choice.answerB}) {
        EXPECT_LE(Utf16Units(answer), kLongestWholeAnswer)
            << conversation->name << " line " << i << ": " << answer;
      }
    }
  }
}

// The inbox keeps one queued call and ignores a second; a conversation that queues a call
// only appears after the apps screen has rung the call queued before it, if it requires the
// conversation that queued that call.
TEST_F(BundledStoryTest, EveryCallRingsBeforeTheNextOneCanBeQueued) {
  std::vector<std::shared_ptr<const MessageSO>> callers;
  for (const auto& conversation : Conversations()) {
    if (conversation->triggersPhoneCall) callers.push_back(conversation);
  }
  // With fewer than two callers the loops below would compare nothing and the test would pass
  // without having checked anything.
  ASSERT_GE(callers.size(), 2u);
  for (std::size_t i = 0; i < callers.size(); ++i) {
    // Starting j after i compares each pair once: three callers give (0,1), (0,2) and (1,2).
    for (std::size_t j = i + 1; j < callers.size(); ++j) {
      const MessageSO& a = *callers[i];
      const MessageSO& b = *callers[j];
      // One of the pair must require the other, directly or through others; callers on parallel
      // branches fail here.
      EXPECT_TRUE(Before(a).count(b.name) || Before(b).count(a.name))
          << a.name << " and " << b.name << " could both be completed before a call rings";
    }
  }
}

TEST_F(BundledStoryTest, KeepsTheOpeningThatOtherPlaythroughsRelyOn) {
  const std::map<std::string, std::vector<std::string>> opening = {
      {"Welcome", {}},
      {"FirstShift", {"Welcome"}},
      {"UnknownNumber", {"Welcome"}},
      {"AfterShift", {"FirstShift", "UnknownNumber"}},
      {"SecondMessage", {"AfterShift"}},
  };
  for (const auto& [name, expected] : opening) {
    const auto conversation = result_->library.Find<MessageSO>(name);
    ASSERT_NE(conversation, nullptr) << name;
    std::vector<std::string> requirements;
    for (const MessageSO* r : conversation->messageRequirements) requirements.push_back(r->name);
    // Vectors compare in order, so AfterShift must list FirstShift before UnknownNumber.
    EXPECT_EQ(requirements, expected) << name;
  }
  const auto welcome = result_->library.Find<MessageSO>("Welcome");
  ASSERT_TRUE(welcome->triggersPhoneCall);
  EXPECT_EQ(welcome->phoneCallClip->name, "MiaWelcome");
  EXPECT_EQ(welcome->callerCharacterSO->characterName, "Mia");
}

// Walks all lines once and collects names and keys in sets, so the minimums below count distinct
// things: a picture saved by two lines counts once.
TEST_F(BundledStoryTest, UsesEveryFeatureOfThePhone) {
  const auto conversations = Conversations();
  std::set<std::string> galleryPictures, voiceNotes, calls, portraits, people;
  bool choices = false, waitsForTwo = false;
  for (const auto& conversation : conversations) {
    people.insert(conversation->characterSO->characterName);
    portraits.insert(conversation->characterSO->profilePicture->key);
    if (conversation->messageRequirements.size() >= 2) waitsForTwo = true;
    if (conversation->triggersPhoneCall) calls.insert(conversation->phoneCallClip->key);
    for (const Message& line : conversation->dialogueSO->messages) {
      if (line.messageType == MessageType::Image && line.saveToGallery) {
        galleryPictures.insert(line.messageImage->key);
      }
      if (line.messageType == MessageType::Audio) voiceNotes.insert(line.messageAudioClip->key);
      if (line.messageType == MessageType::Choice) choices = true;
    }
  }
  EXPECT_GE(conversations.size(), 8u);
  EXPECT_TRUE(waitsForTwo) << "the conversations unlock one another only in a chain";
  EXPECT_TRUE(choices);
  EXPECT_GE(galleryPictures.size(), 8u);
  EXPECT_GE(voiceNotes.size(), 2u);
  EXPECT_GE(calls.size(), 2u);
  EXPECT_GE(people.size(), 4u);
  // If two of four people shared a picture, portraits would hold three keys against four names.
  EXPECT_EQ(portraits.size(), people.size()) << "two characters share a profile picture";
}

}  // namespace
}  // namespace game
