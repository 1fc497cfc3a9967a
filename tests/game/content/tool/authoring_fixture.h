#pragma once

// The authoring fixture (tests/fixtures/authoring): a small whole story, read from its files as
// the content tool reads it, and the coverage records of its two playthroughs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/asset_catalogue.h"
#include "game/content/content_loader.h"
#include "game/content/coverage_file.h"

namespace game::content_testing {

inline std::filesystem::path AuthoringDir() {
  return UNREAD_FIXTURES_DIR "/authoring";
}

// What a file of the fixture is called in messages.
inline std::string AuthoringFile(const std::string& below) {
  return (AuthoringDir() / below).string();
}

struct AuthoringStory {
  std::unique_ptr<engine::AssetCatalogue> catalogue =
      std::make_unique<engine::AssetCatalogue>(engine::AssetCatalogue::Scan(AuthoringDir()));
  ContentLoadResult load = LoadContent(*catalogue);
};

// The record `unread --coverage` wrote for coverage/<name>.json: "lovely" takes Hello's first
// answer and leaves Later unread, "who" takes the second and reads Later.
inline StoryCoverage AuthoringRun(const std::string& name) {
  const CoverageParseResult read = ReadCoverageFile(AuthoringDir() / "coverage" / (name + ".json"));
  EXPECT_TRUE(read.ok) << read.error;
  return read.coverage;
}

}  // namespace game::content_testing
