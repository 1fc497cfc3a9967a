// Content records are written by hand and arrive with every build: the loader must survive any
// text, and so must the check and the graph, which walk whatever the loader let through.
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
  game::CheckContent(load, catalogue);
  game::ConversationGraph(load.library);
  return 0;
}
