#include "engine/io/asset_catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct KindFolder {
  AssetKind kind;
  std::string_view folder;
  bool recursive;
  std::array<std::string_view, 4> extensions;  // lower case; empty slots unused
};

constexpr std::array<KindFolder, 5> kKindFolders{{
    {AssetKind::Picture, "pictures", true, {".png", ".jpg", ".jpeg", ".bmp"}},
    {AssetKind::Clip, "audio", true, {".wav", ".ogg"}},
    {AssetKind::Scene, "scenes", false, {".yaml"}},
    {AssetKind::Template, "templates", true, {".yaml"}},
    {AssetKind::Content, "content", true, {".yaml"}},
}};

struct FoundFile {
  std::string key;
  fs::path file;
};

bool HasExtension(const fs::path& file, const KindFolder& kind) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return !extension.empty() && std::find(kind.extensions.begin(), kind.extensions.end(),
                                         extension) != kind.extensions.end();
}

// Whole components, not characters: "/a/assets-old" is not inside "/a/assets".
bool IsInside(const fs::path& candidate, const fs::path& root) {
  const auto [rootPart, candidatePart] =
      std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  (void)candidatePart;
  return rootPart == root.end();
}

// Where a link leads, if that is a regular file inside the root; links to folders are not
// followed at all (they could loop, or give one file two keys).
bool IsLinkToFileInside(const fs::path& link, const fs::path& canonicalRoot) {
  std::error_code ec;
  const fs::path target = fs::canonical(link, ec);
  if (ec || !IsInside(target, canonicalRoot)) return false;
  return fs::is_regular_file(target, ec);
}

class FolderWalker {
 public:
  FolderWalker(const KindFolder& kind, fs::path canonicalRoot)
      : kind_(kind), canonicalRoot_(std::move(canonicalRoot)) {}

  std::vector<FoundFile> Walk(const fs::path& base) {
    std::vector<std::pair<fs::path, std::string>> pending{{base, ""}};
    while (!pending.empty()) {
      auto [dir, prefix] = std::move(pending.back());
      pending.pop_back();
      VisitFolder(dir, prefix, pending);
    }
    return std::move(found_);
  }

 private:
  void VisitFolder(const fs::path& dir, const std::string& prefix,
                   std::vector<std::pair<fs::path, std::string>>& pending) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::path& entry = it->path();
      std::error_code statusError;
      const fs::file_status status = it->symlink_status(statusError);
      if (statusError) {
        Log::Warning("Skipped an unreadable asset: " + EscapeForLog(entry.string()));
      } else if (fs::is_symlink(status)) {
        if (IsLinkToFileInside(entry, canonicalRoot_)) {
          AddFile(entry, prefix);
        } else {
          Log::Warning("Skipped a link that is not a file inside the assets: " +
                       EscapeForLog(entry.string()));
        }
      } else if (fs::is_directory(status)) {
        if (kind_.recursive) pending.emplace_back(entry, prefix + entry.filename().string() + "/");
      } else if (fs::is_regular_file(status)) {
        AddFile(entry, prefix);
      }
    }
    if (ec)
      Log::Warning("Skipped an unreadable asset folder: " + EscapeForLog(dir.string()) + ": " + ec.message());
  }

  void AddFile(const fs::path& file, const std::string& prefix) {
    if (!HasExtension(file, kind_)) return;
    std::string key = prefix + file.stem().string();
    // A backslash is a separator elsewhere; such a key could never be named portably.
    if (key.find('\\') != std::string::npos) {
      Log::Warning("Skipped an asset whose name holds a backslash: " + EscapeForLog(file.string()));
      return;
    }
    found_.push_back({std::move(key), file});
  }

  const KindFolder& kind_;
  fs::path canonicalRoot_;
  std::vector<FoundFile> found_;
};

template <typename Asset>
const Asset* FindIn(const std::map<std::string, std::unique_ptr<Asset>, std::less<>>& assets,
                    std::string_view key) {
  const auto it = assets.find(key);
  return it == assets.end() ? nullptr : it->second.get();
}

template <typename Asset>
std::vector<const AssetFile*> AllOf(
    const std::map<std::string, std::unique_ptr<Asset>, std::less<>>& assets) {
  std::vector<const AssetFile*> all;
  all.reserve(assets.size());
  for (const auto& [key, asset] : assets) all.push_back(asset.get());
  return all;
}

template <typename Asset>
const AssetFile& Insert(std::map<std::string, std::unique_ptr<Asset>, std::less<>>& assets,
                        std::string key, fs::path file) {
  auto it = assets.find(key);
  if (it == assets.end()) {
    auto asset = std::make_unique<Asset>();
    const std::size_t slash = key.rfind('/');
    asset->name = slash == std::string::npos ? key : key.substr(slash + 1);
    asset->key = key;
    it = assets.emplace(std::move(key), std::move(asset)).first;
  }
  // Re-adding a key keeps the entry's address, so pointers handed out stay valid.
  it->second->file = std::move(file);
  return *it->second;
}

}  // namespace

AssetCatalogue AssetCatalogue::Scan(const std::filesystem::path& root) {
  AssetCatalogue catalogue;
  catalogue.root_ = root;
  std::error_code ec;
  const fs::path canonicalRoot = fs::canonical(root, ec);
  if (ec || !fs::is_directory(canonicalRoot, ec)) {
    Log::Error("Asset folder not found: " + EscapeForLog(root.string()));
    return catalogue;
  }
  for (const KindFolder& kind : kKindFolders) {
    const fs::path base = root / kind.folder;
    const fs::path canonicalBase = fs::canonical(base, ec);
    if (ec || !fs::is_directory(canonicalBase, ec)) continue;
    if (!IsInside(canonicalBase, canonicalRoot)) {
      Log::Warning("Skipped an asset folder that leads outside the assets: " +
                   EscapeForLog(base.string()));
      continue;
    }
    std::vector<FoundFile> found = FolderWalker(kind, canonicalRoot).Walk(base);
    // Sorted so that of two files with one key ("Office.jpg", "Office.png") the same one wins
    // on every machine, whatever order the directory lists them in.
    std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
      return std::tie(a.key, a.file) < std::tie(b.key, b.file);
    });
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (i > 0 && found[i].key == found[i - 1].key) {
        Log::Warning("Skipped " + EscapeForLog(found[i].file.string()) + ": the asset key " +
                     EscapeForLog(found[i].key) + " is already " +
                     EscapeForLog(found[i - 1].file.string()));
        continue;
      }
      catalogue.Add(kind.kind, found[i].key, found[i].file);
    }
  }
  return catalogue;
}

const PictureAsset* AssetCatalogue::FindPicture(std::string_view key) const {
  return FindIn(pictures_, key);
}

std::vector<const PictureAsset*> AssetCatalogue::PicturesUnder(std::string_view folder) const {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
  std::vector<const PictureAsset*> under;
  for (auto it = pictures_.lower_bound(prefix);
       it != pictures_.end() && it->first.starts_with(prefix); ++it) {
    under.push_back(it->second.get());
  }
  return under;
}

const ClipAsset* AssetCatalogue::FindClip(std::string_view key) const {
  return FindIn(clips_, key);
}

const AssetFile* AssetCatalogue::FindScene(std::string_view name) const {
  return FindIn(scenes_, name);
}

const AssetFile* AssetCatalogue::FindTemplate(std::string_view key) const {
  return FindIn(templates_, key);
}

const AssetFile* AssetCatalogue::FindContent(std::string_view key) const {
  return FindIn(content_, key);
}

std::vector<const AssetFile*> AssetCatalogue::All(AssetKind kind) const {
  switch (kind) {
    case AssetKind::Picture:
      return AllOf(pictures_);
    case AssetKind::Clip:
      return AllOf(clips_);
    case AssetKind::Scene:
      return AllOf(scenes_);
    case AssetKind::Template:
      return AllOf(templates_);
    case AssetKind::Content:
      return AllOf(content_);
  }
  return {};
}

const AssetFile& AssetCatalogue::Add(AssetKind kind, std::string key, std::filesystem::path file) {
  switch (kind) {
    case AssetKind::Picture:
      return Insert(pictures_, std::move(key), std::move(file));
    case AssetKind::Clip:
      return Insert(clips_, std::move(key), std::move(file));
    case AssetKind::Scene:
      return Insert(scenes_, std::move(key), std::move(file));
    case AssetKind::Template:
      return Insert(templates_, std::move(key), std::move(file));
    case AssetKind::Content:
      break;
  }
  return Insert(content_, std::move(key), std::move(file));
}

}  // namespace engine
