#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/asset_source.h"

namespace engine {

// The index packed beside the assets: what the build put into the package, since a packed
// tree cannot be listed on the device. Made by cmake/AssetIndex.cmake.
inline constexpr std::string_view kAssetIndexFileName = "asset-index.txt";

// An index's text: one path a line, relative to the tree's top, '/' between folders; blank
// lines and lines starting with '#' say nothing. A line that is not such a path (absolute,
// climbing with "..", holding a backslash or a control character, an empty part) is left out
// with a problem naming its line, and so is a path listed twice.
struct AssetIndex {
  std::vector<std::string> paths;  // sorted
  std::vector<std::string> problems;
};
AssetIndex ParseAssetIndex(std::string_view text);

// The assets as the Android package holds them: read through SDL's file access, which opens a
// relative path from the package's own assets on the device (and from the file system
// elsewhere, so the same tree can be played from a folder on the desktop). The index says what
// is there; it is read once, on construction.
class PackedAssetSource : public AssetSource {
 public:
  // `root` is prefixed to every path before SDL opens it: empty on the device, a folder
  // elsewhere. `index` is opened the same way.
  PackedAssetSource(std::filesystem::path root, std::filesystem::path index);

  const std::filesystem::path& Root() const override { return root_; }
  std::string Describe() const override;
  std::string Problem() const override { return problem_; }
  std::vector<AssetListing> List(std::string_view folder, bool recursive) const override;
  ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes) const override;
  std::optional<std::uintmax_t> Size(const std::filesystem::path& file) const override;
  // Lexically normalised first ("fonts/./a.ttf" is "fonts/a.ttf"); only listed paths are found.
  std::optional<std::filesystem::path> Find(std::string_view path) const override;

 private:
  std::filesystem::path root_;
  std::filesystem::path index_;
  std::string problem_;
  std::vector<std::string> paths_;  // sorted
};

// Reads a file whole through SDL's file access (an asset of the package on Android, a file
// elsewhere); more than `maxBytes` is the error "file too large".
ReadResult ReadThroughSdl(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
