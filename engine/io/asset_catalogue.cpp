/*
 * Turns a source of files into lookup tables of assets, one table per kind, each ordered by key.
 * Scanning wraps a folder in a source and hands it to the indexing step, which lists each kind's
 * folder, turns the paths into keys, sorts them and inserts the first file of each key. Lookups
 * then return pointers to entries that the tables own, or null for an unknown key. Each entry also
 * carries a raw pointer to the source it came from, which later reads and size queries go through;
 * entries added by hand carry none and are read straight from disk.
 */
#include "engine/io/asset_catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/io/folder_asset_source.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// How one kind is found: its folder, whether to ask the source for subfolders too, and the
// extensions it accepts. Pictures already fill all four slots, so a fifth extension needs a larger
// array.
struct KindFolder {
  AssetKind kind;
  std::string_view folder;
  bool recursive;
  std::array<std::string_view, 4> extensions;  // lower case; empty slots unused
};

// Three kinds share ".yaml", so the folder alone decides the kind. Kinds go into separate tables,
// so "audio/intro.ogg" and "scenes/intro.yaml" can both have the key "intro".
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
  // Lowering the case lets "Office.JPG" match ".jpg". The unsigned char parameter matters because
  // std::tolower is undefined for negative values other than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Without the empty check, a file with no extension, such as "audio/README", would match the
  // unused slots, which are empty too.
  return !extension.empty() && std::find(kind.extensions.begin(), kind.extensions.end(),
                                         extension) != kind.extensions.end();
}

// The kind's files of a listing by key: the path inside the kind's folder, without extension.
std::vector<FoundFile> KeysOf(const KindFolder& kind, std::vector<AssetListing> listed) {
  std::vector<FoundFile> found;
  for (AssetListing& entry : listed) {
    // Expects every listed path to start with the folder and a separator:
    // "pictures/rooms/Office.jpg" drops 8 + 1 characters, leaving "rooms/Office.jpg" and so the
    // key "rooms/Office". A path shorter than that makes substr throw.
    const fs::path inside = fs::path(entry.path.substr(kind.folder.size() + 1));
    if (!HasExtension(inside, kind)) continue;
    std::string key = (inside.parent_path() / inside.stem()).generic_string();
    // A backslash is a separator elsewhere; such a key could never be named portably.
    if (key.find('\\') != std::string::npos) {
      Log::Warning("Skipped an asset whose name holds a backslash: " +
                   EscapeForLog(entry.file.string()));
      continue;
    }
    found.push_back({std::move(key), std::move(entry.file)});
  }
  return found;
}

template <typename Asset>
const Asset* FindIn(const std::map<std::string, std::unique_ptr<Asset>, std::less<>>& assets,
                    std::string_view key) {
  // The transparent std::less<> compares the string_view directly, so no temporary string is
  // built.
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

// Adds an entry or redirects an existing one to another file; its key and name stay as they were.
template <typename Asset>
const AssetFile& InsertInto(std::map<std::string, std::unique_ptr<Asset>, std::less<>>& assets,
                            std::string key, fs::path file, const AssetSource* source) {
  auto it = assets.find(key);
  if (it == assets.end()) {
    auto asset = std::make_unique<Asset>();
    const std::size_t slash = key.rfind('/');
    // The name is the last part of the key: "rooms/Office" gives "Office". Both copies must be
    // taken before the key is moved into the map below.
    asset->name = slash == std::string::npos ? key : key.substr(slash + 1);
    asset->key = key;
    it = assets.emplace(std::move(key), std::move(asset)).first;
  }
  // Re-adding a key keeps the entry's address, so pointers handed out stay valid.
  it->second->file = std::move(file);
  // Set together with the file, so that a scanned entry replaced by hand is no longer read through
  // its old source.
  it->second->source = source;
  return *it->second;
}

}  // namespace

ReadResult ReadAsset(const AssetFile& asset, std::size_t maxBytes) {
  if (asset.source) return asset.source->Read(asset.file, maxBytes);
  return ReadTextFile(asset.file, maxBytes);
}

std::optional<std::uintmax_t> AssetSize(const AssetFile& asset) {
  if (asset.source) return asset.source->Size(asset.file);
  // The error_code overload reports a missing or unreadable file as no size instead of throwing.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(asset.file, ec);
  if (ec) return std::nullopt;
  return size;
}

AssetCatalogue AssetCatalogue::Scan(const std::filesystem::path& root) {
  return Index(std::make_unique<FolderAssetSource>(root));
}

AssetCatalogue AssetCatalogue::Index(std::unique_ptr<AssetSource> source) {
  AssetCatalogue catalogue;
  // Must come before the move on the next line, which leaves `source` null.
  catalogue.root_ = source->Root();
  catalogue.source_ = std::move(source);
  const AssetSource& from = *catalogue.source_;
  if (const std::string problem = from.Problem(); !problem.empty()) {
    Log::Error(problem);
    // The catalogue comes back without entries, but still with its root and source set.
    return catalogue;
  }
  for (const KindFolder& kind : kKindFolders) {
    std::vector<FoundFile> found = KeysOf(kind, from.List(kind.folder, kind.recursive));
    // Sorted so that of two files with one key ("Office.jpg", "Office.png") the same one wins
    // on every machine, whatever order the directory lists them in.
    std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
      return std::tie(a.key, a.file) < std::tie(b.key, b.file);
    });
    for (std::size_t i = 0; i < found.size(); ++i) {
      // Sorting put equal keys side by side, so comparing with the previous one is enough.
      // Inserting the duplicate would replace the file, and the last would win instead of the
      // first.
      if (i > 0 && found[i].key == found[i - 1].key) {
        Log::Warning("Skipped " + EscapeForLog(found[i].file.string()) + ": the asset key " +
                     EscapeForLog(found[i].key) + " is already " +
                     EscapeForLog(found[i - 1].file.string()));
        continue;
      }
      catalogue.Insert(kind.kind, found[i].key, found[i].file, &from);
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
  // Keys with a common prefix are neighbours in the ordered map, so the walk stops at the first
  // that differs. The slash in the prefix keeps "rooms2/Hall" out of "rooms"; an empty folder
  // gives an empty prefix and so all pictures.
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
  return Insert(kind, std::move(key), std::move(file), nullptr);
}

const AssetFile& AssetCatalogue::Insert(AssetKind kind, std::string key,
                                        std::filesystem::path file, const AssetSource* source) {
  switch (kind) {
    case AssetKind::Picture:
      return InsertInto(pictures_, std::move(key), std::move(file), source);
    case AssetKind::Clip:
      return InsertInto(clips_, std::move(key), std::move(file), source);
    case AssetKind::Scene:
      return InsertInto(scenes_, std::move(key), std::move(file), source);
    case AssetKind::Template:
      return InsertInto(templates_, std::move(key), std::move(file), source);
    case AssetKind::Content:
      break;
  }
  return InsertInto(content_, std::move(key), std::move(file), source);
}

}  // namespace engine
