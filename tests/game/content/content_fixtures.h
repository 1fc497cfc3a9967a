#pragma once

// The small content fixtures (tests/fixtures/content) and what reads them: the pictures and
// clips they name, their folder, and the texts of a folder of content files as the loader
// takes them.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/content_loader.h"

namespace game::content_testing {

// The pictures and clips that the small content fixtures name. Nothing is read from them.
inline engine::AssetCatalogue FixtureCatalogue() {
  engine::AssetCatalogue catalogue;
  for (const char* key : {"GalleryImages/Office", "GalleryImages/Team", "Profiles/Mia",
                          "Profiles/Sam", "Moderation/Cat", "Moderation/Scam"}) {
    catalogue.Add(engine::AssetKind::Picture, key, std::string("pictures/") + key + ".png");
  }
  for (const char* key : {"calls/MiaWelcome", "voice/MiaHello"}) {
    catalogue.Add(engine::AssetKind::Clip, key, std::string("audio/") + key + ".wav");
  }
  return catalogue;
}

inline std::filesystem::path FixturesDir() {
  return UNREAD_FIXTURES_DIR "/content";
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every .yaml file below `contentDir`, keyed as the catalogue keys content files (the path
// below the folder, without the extension), in key order. Errors name a file by its key.
inline std::vector<ContentText> ContentTextsUnder(const std::filesystem::path& contentDir) {
  std::vector<ContentText> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir)) {
    if (entry.path().extension() != ".yaml") continue;
    std::string key = entry.path().lexically_relative(contentDir).replace_extension().string();
    texts.push_back({key, ReadFile(entry.path()), key});
  }
  std::sort(texts.begin(), texts.end(),
            [](const ContentText& a, const ContentText& b) { return a.key < b.key; });
  return texts;
}

}  // namespace game::content_testing
