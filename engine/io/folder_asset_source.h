#pragma once

#include <filesystem>
#include <string>

#include "engine/io/asset_source.h"

namespace engine {

// The assets as a folder on disk (the desktop, tests). Listing stays inside the folder: a link
// is followed only to a regular file inside it, never to a folder (it could loop, or give one
// file two keys), and a top folder that leads outside is skipped; each is warned about.
class FolderAssetSource : public AssetSource {
 public:
  explicit FolderAssetSource(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const override { return root_; }
  std::string Describe() const override { return root_.string(); }
  std::string Problem() const override;
  std::vector<AssetListing> List(std::string_view folder, bool recursive) const override;
  ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes) const override;
  std::optional<std::uintmax_t> Size(const std::filesystem::path& file) const override;
  // Relative to the folder; a file the assets name may also lie beside it ("../shared/x.ttf").
  std::optional<std::filesystem::path> Find(std::string_view path) const override;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
