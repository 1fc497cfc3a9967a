// Content records are written by hand and arrive with every build: the loader must survive any
// text, and so must the check, the graphs and the coverage report, which walk whatever the
// loader let through.
//
// Input: the file's catalogue key on the first line ("conversations/Welcome"), then its text.
// A few fixed records stand beside it, so its references can resolve and its requirements can
// form chains and cycles with them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/content_loader.h"
#include "game/content/tool/content_check.h"
#include "game/content/tool/content_graph.h"
#include "game/content/tool/coverage_report.h"
#include "game/content/tool/story_map.h"

namespace {

engine::AssetCatalogue MakeCatalogue() {
  engine::AssetCatalogue catalogue;
  for (const char* key : {"GalleryImages/Office", "Profiles/Mia", "Moderation/Cat"}) {
    catalogue.Add(engine::AssetKind::Picture, key, "unused.png");
  }
  catalogue.Add(engine::AssetKind::Clip, "calls/MiaWelcome", "unused.wav");
  return catalogue;
}

const std::vector<game::ContentText>& FixedRecords() {
  static const std::vector<game::ContentText> records = {
      {"characters/Mia", "characterName: Mia\nprofilePicture: Profiles/Mia\n", {}},
      {"dialogues/Shared",
       "messages:\n  - messageText: hi\n  - label: b\n    messageText: b\n",
       {}},
      {"conversations/Base",
       "characterSO: Mia\ndialogueSO: Shared\nmessageRequirements: [Fuzz]\n",
       {}},
  };
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::AssetCatalogue catalogue = MakeCatalogue();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  std::vector<game::ContentText> files = FixedRecords();
  files.push_back(
      {std::string(input.substr(0, newline)),
       newline == std::string_view::npos ? std::string() : std::string(input.substr(newline + 1)),
       "fuzz.yaml"});
  const game::ContentLoadResult load = game::ParseContent(files, catalogue);
  const game::ContentCheckReport check = game::CheckContent(load, catalogue);
  game::ConversationGraph(load.library);
  // A record that reached some of the fuzzed conversation, and lines it may not have.
  static const game::StoryCoverage coverage = [] {
    game::StoryCoverage record;
    record.ConversationOpened("Fuzz");
    for (std::int32_t line : {0, 1, 2, 5, 1000}) record.LineShown("Fuzz", line);
    record.AnswerTaken("Fuzz", 1, game::ChoiceAnswer::B);
    record.PictureCollected("GalleryImages/Office");
    return record;
  }();
  game::ReportCoverage(load.library, coverage).ToText();
  game::StoryMapInput map;
  map.library = &load.library;
  map.loadErrors = load.errors;
  map.findings = check.findings;
  map.coverage = &coverage;
  game::StoryMap(map);
  return 0;
}
