#include "game/content/tool/findings_json.h"

#include <gtest/gtest.h>

#include "engine/io/json.h"

namespace game {
namespace {

TEST(FindingsJsonTest, TheSameFindingsAsTheTextInTheSameOrderWithTheirCounts) {
  ContentCheckReport report;
  report.findings = {
      {FindingSeverity::Error, "conversations/Next.yaml", 3,
       "messageRequirements: no conversation named 'Strat'"},
      {FindingSeverity::Warning, "conversations/Next.yaml", 9, "message 4 is never shown"},
      {FindingSeverity::Error, "imagesets/Queue.yaml", 0, "criteria: one criterion per image"},
  };
  const engine::JsonParseResult parsed = engine::ParseJson(FindingsJson(report));
  ASSERT_TRUE(parsed.ok) << parsed.error;
  const engine::Json& json = parsed.value;
  EXPECT_EQ(json["errors"], 2);
  EXPECT_EQ(json["warnings"], 1);
  ASSERT_EQ(json["findings"].size(), 3u);
  for (std::size_t i = 0; i < report.findings.size(); ++i) {
    const ContentFinding& finding = report.findings[i];
    const engine::Json& entry = json["findings"][i];
    EXPECT_EQ(entry["severity"], finding.severity == FindingSeverity::Error ? "error" : "warning");
    EXPECT_EQ(entry["file"], finding.file);
    EXPECT_EQ(entry["line"], finding.line);
    EXPECT_EQ(entry["message"], finding.message);
  }
}

TEST(FindingsJsonTest, NoFindingsIsAnEmptyListNotNothing) {
  EXPECT_EQ(FindingsJson({}), "{\n  \"findings\": [],\n  \"errors\": 0,\n  \"warnings\": 0\n}\n");
}

TEST(FindingsJsonTest, ANameThatIsNotUtf8StillGivesJson) {
  ContentCheckReport report;
  report.findings = {{FindingSeverity::Error, "conversations/\xff.yaml", 1, "bad \xc3"}};
  const engine::JsonParseResult parsed = engine::ParseJson(FindingsJson(report));
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.value["findings"][0]["file"], "conversations/\xef\xbf\xbd.yaml");
}

}  // namespace
}  // namespace game
