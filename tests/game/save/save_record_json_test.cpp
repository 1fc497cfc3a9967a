/*
 * Pins down the JSON text of the three save records from both sides: what is written, and what the
 * readers accept or refuse. Written text is compared with literals, then fed back through the
 * matching parser. Accepted texts go through one helper that compares the whole record. Refused
 * texts go through ParseAs, which picks the parser by kind and reduces the result to success,
 * error text and whether the record equals a default one.
 */
#include "game/save/save_record_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "tests/game/save/save_record_parse.h"

namespace game {
namespace {

TEST(SaveRecordJsonTest, RecordsAreWrittenCompactWithMembersInDeclaredOrder) {
  MessageCompletionData messages;
  messages.completedMessages = {"Welcome", "Say \"hi\"", "Ça va?"};
  messages.pendingMessages = {"Later"};
  GalleryData gallery;
  gallery.collectedImageNames = {"Beach", "Dog"};
  gallery.newImageCount = -3;
  const struct {
    std::string written;
    std::string expected;
  } cases[] = {
      {ToJsonText(MessageCompletionData{}), R"({"completedMessages":[],"pendingMessages":[]})"},
      {ToJsonText(GalleryData{}), R"({"collectedImageNames":[],"newImageCount":0})"},
      {ToJsonText(BackgroundData{}), R"({"backgroundImageName":null})"},
      {ToJsonText(messages),
       R"({"completedMessages":["Welcome","Say \"hi\"","Ça va?"],"pendingMessages":["Later"]})"},
      {ToJsonText(gallery), R"({"collectedImageNames":["Beach","Dog"],"newImageCount":-3})"},
      {ToJsonText(BackgroundData{"Beach"}), R"({"backgroundImageName":"Beach"})"},
      {ToJsonText(BackgroundData{""}), R"({"backgroundImageName":""})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(SaveRecordJsonTest, WhatIsWrittenReadsBackEqual) {
  // The explicit length 8 (3 + 1 + 4) keeps the zero byte inside the name; without it the string
  // would end at "nul".
  MessageCompletionData messages{{"A", "B\nC", std::string("nul\0byte", 8)}, {"P"}};
  GalleryData gallery{{"x", "y"}, std::numeric_limits<std::int32_t>::min()};
  // No background (null), an empty name and a real name are three different values, and none may
  // turn into another on the way back.
  for (const BackgroundData& background :
       {BackgroundData{}, BackgroundData{""}, BackgroundData{"Sky"}}) {
    const auto parsed = ParseBackgroundData(ToJsonText(background));
    // Stops here on a failed parse, so the error is shown rather than a misleading record
    // mismatch.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.record, background);
  }
  const auto messagesBack = ParseMessageCompletionData(ToJsonText(messages));
  ASSERT_TRUE(messagesBack.ok) << messagesBack.error;
  EXPECT_EQ(messagesBack.record, messages);
  const auto galleryBack = ParseGalleryData(ToJsonText(gallery));
  ASSERT_TRUE(galleryBack.ok) << galleryBack.error;
  EXPECT_EQ(galleryBack.record, gallery);
}

// Files from other versions or edited by hand: absent and null members take the defaults,
// unknown ones are ignored.
// A text that reads, and the record it reads as.
template <class Record>
struct ReadCase {
  // Converted to a string_view up to the first zero byte, so a text with a zero inside cannot be a
  // case here.
  const char* text;
  Record expected;
};

// Record is deduced from the parser alone, because a braced list takes no part in deduction; that
// is why callers can write their cases as bare braces.
template <class Record>
void ExpectReads(SaveRecordParse<Record> (*parse)(std::string_view),
                 const std::vector<ReadCase<Record>>& cases) {
  for (const ReadCase<Record>& c : cases) {
    SCOPED_TRACE(c.text);
    const SaveRecordParse<Record> parsed = parse(c.text);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.record, c.expected);
  }
}

TEST(SaveRecordJsonTest, MissingNullAndUnknownMembersAreTolerated) {
  // Empty text counts as a new record, though a lone space is refused further down. A repeated
  // member replaces the earlier one instead of adding to it: "old" then "new" leaves just "new".
  ExpectReads(
      ParseMessageCompletionData,
      {
          {"", {}},
          {"{}", {}},
          {R"({"completedMessages":["A"]})", {{"A"}, {}}},
          {R"({"pendingMessages":["P"],"completedMessages":["A","B"]})", {{"A", "B"}, {"P"}}},
          {R"({"completedMessages":null,"pendingMessages":["P"],"extra":{"deep":[1,2]}})",
           {{}, {"P"}}},
          {" {\"completedMessages\" : [ \"A\" ] }\n", {{"A"}, {}}},
          {R"({"completedMessages":["old"],"completedMessages":["new"]})", {{"new"}, {}}},
      });
  // Both ends of the 32-bit range are accepted here; the refusal table tries the numbers one step
  // beyond, 2147483648 and -2147483649.
  ExpectReads(
      ParseGalleryData,
      {
          {"{}", {}},
          {R"({"newImageCount":7})", {{}, 7}},
          {R"({"collectedImageNames":["a"],"newImageCount":null})", {{"a"}, 0}},
          {R"({"newImageCount":2147483647})", {{}, 2147483647}},
          {R"({"newImageCount":-2147483648})", {{}, std::numeric_limits<std::int32_t>::min()}},
      });
  ExpectReads(ParseBackgroundData, {
                                       {"{}", {}},
                                       {R"({"backgroundImageName":null})", {}},
                                       {R"({"backgroundImageName":"Beach","other":1})", {"Beach"}},
                                   });
}

using Kind = testing::SaveFileKind;

TEST(SaveRecordJsonTest, TextThatIsNotTheRecordIsRefusedWithAReason) {
  const struct {
    Kind kind;
    // A std::string with a length where needed, so "{\0}" reaches the parser as all 3 bytes.
    std::string text;
    // Only a part of the expected error, so the wording around it may change without breaking the
    // case.
    const char* reason;
  } cases[] = {
      {Kind::Messages, "not json", "parse error"},
      {Kind::Messages, R"({"completedMessages":["A"])", "parse error"},  // cut short
      {Kind::Messages, "{\"completedMessages\":[\"A\"]} trailing", "parse error"},
      {Kind::Messages, " ", "parse error"},
      {Kind::Messages, std::string("{\0}", 3), "parse error"},
      {Kind::Messages, "[]", "not a JSON object"},
      {Kind::Messages, "\"text\"", "not a JSON object"},
      {Kind::Messages, "null", "not a JSON object"},
      {Kind::Messages, R"({"completedMessages":"A"})", R"("completedMessages" is not a list)"},
      {Kind::Messages, R"({"pendingMessages":[1]})", R"("pendingMessages" is not a list)"},
      {Kind::Messages, R"({"completedMessages":["A",null]})", "is not a list of strings"},
      {Kind::Messages, "{\"completedMessages\":[\"\xFF\"]}", "parse error"},  // not UTF-8
      {Kind::Messages, std::string(200, '[') + std::string(200, ']'), "nesting deeper"},
      {Kind::Gallery, R"({"newImageCount":2147483648})", "not a 32-bit integer"},
      {Kind::Gallery, R"({"newImageCount":-2147483649})", "not a 32-bit integer"},
      {Kind::Gallery, R"({"newImageCount":1.5})", "not a 32-bit integer"},
      {Kind::Gallery, R"({"newImageCount":"3"})", "not a 32-bit integer"},
      {Kind::Gallery, R"({"collectedImageNames":{}})", "not a list of strings"},
      {Kind::Background, R"({"backgroundImageName":5})", "not a string"},
      {Kind::Background, R"({"backgroundImageName":["Beach"]})", "not a string"},
  };
  for (const auto& c : cases) {
    // Cut to 80 characters because the nesting case is 400 brackets long. Those brackets balance,
    // so it is the depth that gets refused, not the syntax.
    SCOPED_TRACE(c.text.substr(0, 80));
    const testing::ParseOutcome outcome = testing::ParseAs(c.kind, c.text);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << outcome.error;
    // A refused text must leave nothing half read: a list of "A" and null may not hand back a
    // record that already holds "A".
    EXPECT_TRUE(outcome.isNewRecord);
  }
}

}  // namespace
}  // namespace game
