/*
 * Sets up scene loading for tests from the fixture folder and the sample data. A DataFixture fills
 * its registry and catalogue and then turns YAML text into a scene through Load, while ReadFixture
 * gives the text of a file, or an empty string when it cannot be read.
 */
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/scene_loader.h"
#include "engine/io/asset_catalogue.h"
#include "engine/io/text_file.h"
#include "tests/engine/data/sample_components.h"

namespace engine::testing {

inline std::filesystem::path SceneFixtures() {
  return std::filesystem::path(UNREAD_FIXTURES_DIR) / "scenes";
}

inline std::string ReadFixture(const std::filesystem::path& file) {
  const ReadResult read = ReadTextFile(file, 4 * kMaxTextFileBytes);
  return read.ok ? read.text : std::string();
}

// The sample components, the fixture assets folder (its scenes and templates) plus the sample
// pictures and clips, and the sample content records.
struct DataFixture {
  // Declared before loader, as is catalogue, because members are initialised in the order of
  // declaration and loader is constructed from both.
  ComponentRegistry registry;
  AssetCatalogue catalogue;
  SceneLoader loader;

  DataFixture() : catalogue(ScanQuietly()), loader(registry, catalogue) {
    samples::RegisterSampleComponents(registry);
    samples::AddSampleAssets(catalogue);
    loader.SetContentResolver(samples::SampleContentResolver());
  }

  SceneLoadResult Load(std::string_view text) {
    return loader.LoadFromText(text, "test.yaml", "Test");
  }

 private:
  static AssetCatalogue ScanQuietly() {
    // Silences the console before the scan can log; nothing here turns it back on.
    Log::SetConsoleEnabled(false);
    return AssetCatalogue::Scan(SceneFixtures() / "assets");
  }
};

}  // namespace engine::testing
