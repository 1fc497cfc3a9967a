#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/asset_source.h"

namespace engine {

// One file of the assets folder, known by its catalogue key. Keys use '/' between folders and
// carry no extension: "GalleryImages/Office" is assets/pictures/GalleryImages/Office.png.
struct AssetFile {
  std::string key;             // "GalleryImages/Office"
  std::string name;            // the last part of the key: "Office"
  std::filesystem::path file;  // what readers open; never built from a caller's text
  // What it was listed from, and is read through; null for an entry added by hand, which is a
  // file on disk. Owned by the catalogue.
  const AssetSource* source = nullptr;
};

// An asset's file whole, through its source (a folder, or the Android package); more than
// `maxBytes` is the error "file too large".
ReadResult ReadAsset(const AssetFile& asset, std::size_t maxBytes);
// Its size in bytes, when it can be had (to say how far a file is over a limit).
std::optional<std::uintmax_t> AssetSize(const AssetFile& asset);

// Pictures and clips are decoded by the render and audio layers on first use; the catalogue
// only knows they exist. Their addresses are stable for the catalogue's lifetime, so records
// and components may hold plain pointers to them.
struct PictureAsset : AssetFile {};
struct ClipAsset : AssetFile {};

enum class AssetKind { Picture, Clip, Scene, Template, Content };

// The index of everything under assets/:
//   pictures/**.png|.jpg   -> pictures, key relative to pictures/
//   audio/**.wav|.ogg      -> clips, key relative to audio/
//   scenes/*.yaml          -> scenes, key = file stem
//   templates/**.yaml      -> templates, key relative to templates/
//   content/**.yaml        -> content records, key relative to content/
// Lookups are exact key matches in the index. A name read from a save file is outside input;
// because nothing here joins it into a path, "../x", "/etc/passwd", "a\\b", "" or a name with
// a NUL byte simply match no key.
class AssetCatalogue {
 public:
  AssetCatalogue() = default;
  // Indexes the folder. Unreadable entries are logged and skipped; a missing root gives an
  // empty catalogue and an error line.
  static AssetCatalogue Scan(const std::filesystem::path& root);
  // Indexes whatever the source lists (the folder of Scan, or a packed tree) by the same
  // rules, and keeps the source for reading. One that cannot be read at all gives an empty
  // catalogue and an error line.
  static AssetCatalogue Index(std::unique_ptr<AssetSource> source);

  AssetCatalogue(AssetCatalogue&&) = default;
  AssetCatalogue& operator=(AssetCatalogue&&) = default;

  // The folder, or the prefix of a packed tree's paths (empty on the device).
  const std::filesystem::path& Root() const { return root_; }
  // What the catalogue was indexed from; null for one built by hand.
  const AssetSource* Source() const { return source_.get(); }

  const PictureAsset* FindPicture(std::string_view key) const;
  // Every picture whose key starts with "folder/", in key order.
  std::vector<const PictureAsset*> PicturesUnder(std::string_view folder) const;
  const ClipAsset* FindClip(std::string_view key) const;
  const AssetFile* FindScene(std::string_view name) const;
  const AssetFile* FindTemplate(std::string_view key) const;
  const AssetFile* FindContent(std::string_view key) const;
  std::vector<const AssetFile*> All(AssetKind kind) const;  // in key order

  // For tests and tools: registers an entry without scanning. The file need not exist.
  const AssetFile& Add(AssetKind kind, std::string key, std::filesystem::path file);

 private:
  const AssetFile& Insert(AssetKind kind, std::string key, std::filesystem::path file,
                          const AssetSource* source);

  std::filesystem::path root_;
  std::unique_ptr<AssetSource> source_;  // its address outlives moves: entries point to it
  // unique_ptr keeps addresses stable while the maps grow.
  std::map<std::string, std::unique_ptr<PictureAsset>, std::less<>> pictures_;
  std::map<std::string, std::unique_ptr<ClipAsset>, std::less<>> clips_;
  std::map<std::string, std::unique_ptr<AssetFile>, std::less<>> scenes_;
  std::map<std::string, std::unique_ptr<AssetFile>, std::less<>> templates_;
  std::map<std::string, std::unique_ptr<AssetFile>, std::less<>> content_;
};

}  // namespace engine
