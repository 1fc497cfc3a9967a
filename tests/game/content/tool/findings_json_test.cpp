/*
 * Covers the JSON form of a content check report by parsing the output back and comparing it with
 * the findings that went in. An empty report is compared as literal text instead, and names with
 * broken bytes must still give JSON that parses.
 */
#include "game/content/tool/findings_json.h"

#include <gtest/gtest.h>

#include "engine/io/json.h"

namespace game {
namespace {

// Field and column come last so that findings without them can leave them out; they then hold an
// empty string and 0.
ContentFinding Finding(FindingSeverity severity, std::string file, int line, std::string message,
                       std::string field = "", int column = 0) {
  ContentFinding finding;
  finding.severity = severity;
  finding.file = std::move(file);
  finding.line = line;
  finding.field = std::move(field);
  finding.message = std::move(message);
  finding.column = column;
  return finding;
}

TEST(FindingsJsonTest, TheSameFindingsAsTheTextInTheSameOrderWithTheirCounts) {
  ContentCheckReport report;
  report.findings = {
      Finding(FindingSeverity::Error, "conversations/Next.yaml", 3,
              "no conversation named 'Strat'", "messageRequirements", 7),
      Finding(FindingSeverity::Warning, "conversations/Next.yaml", 9, "message 4 is never shown"),
      Finding(FindingSeverity::Note, "conversations/Next.yaml", 12,
              "the button shows only the start of this answer"),
      Finding(FindingSeverity::Error, "imagesets/Queue.yaml", 0, "one criterion per image",
              "criteria"),
  };
  // Going through the parser leaves layout and escaping out of the comparison, so only the values
  // and their order count.
  const engine::JsonParseResult parsed = engine::ParseJson(FindingsJson(report));
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const engine::Json& json = parsed.value;
  EXPECT_EQ(json["errors"], 2);
  EXPECT_EQ(json["warnings"], 1);
  EXPECT_EQ(json["notes"], 1);
  ASSERT_EQ(json["findings"].size(), 4u);
  // Listed by position to match the findings above: two errors, one warning and one note, which
  // are also the three expected counts.
  const char* const severities[] = {"error", "warning", "note", "error"};
  for (std::size_t i = 0; i < report.findings.size(); ++i) {
    const ContentFinding& finding = report.findings[i];
    const engine::Json& entry = json["findings"][i];
    EXPECT_EQ(entry["severity"], severities[i]);
    EXPECT_EQ(entry["file"], finding.file);
    EXPECT_EQ(entry["line"], finding.line);
    EXPECT_EQ(entry["column"], finding.column);
    EXPECT_EQ(entry["field"], finding.field);
    EXPECT_EQ(entry["message"], finding.message);
  }
}

TEST(FindingsJsonTest, NoFindingsIsAnEmptyListNotNothing) {
  // The exact text fixes the order of the keys and the final newline, and shows that the list and
  // the zero counts are written even when there is nothing to report.
  EXPECT_EQ(FindingsJson({}),
            "{\n  \"findings\": [],\n  \"errors\": 0,\n  \"warnings\": 0,\n  \"notes\": 0\n}\n");
}

TEST(FindingsJsonTest, ANameThatIsNotUtf8StillGivesJson) {
  ContentCheckReport report;
  // The byte ff never occurs in UTF-8, and c3 opens a two-byte letter whose second byte is absent
  // here.
  report.findings = {Finding(FindingSeverity::Error, "conversations/\xff.yaml", 1, "bad \xc3")};
  const engine::JsonParseResult parsed = engine::ParseJson(FindingsJson(report));
  ASSERT_TRUE(parsed.ok) << parsed.error;
  // The bad byte comes back as ef bf bd, the UTF-8 form of the replacement character U+FFFD, with
  // the rest of the name intact.
  EXPECT_EQ(parsed.value["findings"][0]["file"], "conversations/\xef\xbf\xbd.yaml");
}

}  // namespace
}  // namespace game
