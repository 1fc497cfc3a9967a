#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/text_file.h"

namespace engine {

// One file of an asset tree as its source lists it.
struct AssetListing {
  std::string path;            // inside the tree, '/' between folders: "pictures/UI/Back.png"
  std::filesystem::path file;  // what readers open, SDL's file access included
};

// Where the game's assets come from. On the desktop they are a folder on disk; on Android they
// are packed into the application package, where SDL's file access opens a file by its path
// inside the package but nothing can list a folder. Both are one tree of files seen through
// this interface: the asset catalogue lists through it, and readers of whole files read
// through it. Pictures, streamed clips and font faces are opened by SDL itself with the
// `file` a listing gave, which works for both.
class AssetSource {
 public:
  virtual ~AssetSource() = default;

  // What every listed file's path starts with: the folder, or the folder a packed tree is
  // opened under (empty on the device).
  virtual const std::filesystem::path& Root() const = 0;
  // Names the tree in messages: the folder, or the index of the packed tree.
  virtual std::string Describe() const = 0;
  // Why there is no tree to read at all (the folder is missing, the index unreadable), as a
  // line for the log; empty when there is one.
  virtual std::string Problem() const = 0;
  // The files below the top folder `folder` ("pictures"), in no particular order; with
  // `recursive` false only those directly in it. Entries that cannot be read are logged and
  // left out.
  virtual std::vector<AssetListing> List(std::string_view folder, bool recursive) const = 0;
  // A listed file whole; more than `maxBytes` is the error "file too large".
  virtual ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes) const = 0;
  // A listed file's size in bytes, when it can be had.
  virtual std::optional<std::uintmax_t> Size(const std::filesystem::path& file) const = 0;
  // What readers open for a path the assets themselves name ("fonts/fonts.list", the faces
  // that list names); nothing when the tree holds no such file. Never for names from outside
  // input: those are looked up in the catalogue.
  virtual std::optional<std::filesystem::path> Find(std::string_view path) const = 0;
};

}  // namespace engine
