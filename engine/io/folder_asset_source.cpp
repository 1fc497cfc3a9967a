/*
 * Serves assets from a folder on disk. List checks that the requested folder resolves inside the
 * root, then a walker works through a stack of pending folders, pairing each file's path inside
 * the tree with its path on disk. The inside checks compare canonical paths, while the listings
 * keep the paths as joined from the root. Read and Size take such a disk path, and Find makes one
 * from a relative path.
 */
#include "engine/io/folder_asset_source.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Whole components, not characters: "/a/assets-old" is not inside "/a/assets".
bool IsInside(const fs::path& candidate, const fs::path& root) {
  // The root contains the candidate when all of its components are used up before a difference, so
  // the root counts as inside itself. Both paths must be canonical, since ".." and links are not
  // resolved here.
  const auto [rootPart, candidatePart] =
      std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  (void)candidatePart;
  return rootPart == root.end();
}

// Where a link leads, if that is a regular file inside the root; links to folders are not
// followed at all (they could loop, or give one file two keys).
bool IsLinkToFileInside(const fs::path& link, const fs::path& canonicalRoot) {
  std::error_code ec;
  // A broken or circular link has no canonical path and is refused through the error code.
  const fs::path target = fs::canonical(link, ec);
  if (ec || !IsInside(target, canonicalRoot)) return false;
  return fs::is_regular_file(target, ec);
}

// Collects the files of one tree. An instance serves one walk, because Walk moves the collected
// list out at the end.
class FolderWalker {
 public:
  FolderWalker(bool recursive, fs::path canonicalRoot)
      : recursive_(recursive), canonicalRoot_(std::move(canonicalRoot)) {}

  std::vector<AssetListing> Walk(const fs::path& base, const std::string& folder) {
    // Each pending folder carries its tree prefix with a closing slash: "pictures/" leads to
    // "pictures/UI/", and a file there becomes "pictures/UI/Back.png".
    std::vector<std::pair<fs::path, std::string>> pending{{base, folder + "/"}};
    while (!pending.empty()) {
      // The entry is moved out before the pop, because VisitFolder appends to this vector and
      // could otherwise invalidate the references it was given.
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
    // An error ends this folder's loop and is logged after it; files already found stay listed and
    // the other pending folders are still visited.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::path& entry = it->path();
      std::error_code statusError;
      // symlink_status describes the link itself. A plain status would follow it, and a link to a
      // folder would then be walked as a folder.
      const fs::file_status status = it->symlink_status(statusError);
      if (statusError) {
        Log::Warning("Skipped an unreadable asset: " + EscapeForLog(entry.string()));
      } else if (fs::is_symlink(status)) {
        if (IsLinkToFileInside(entry, canonicalRoot_)) {
          // The listing carries the link's own name and path, not those of its target.
          Add(entry, prefix);
        } else {
          Log::Warning("Skipped a link that is not a file inside the assets: " +
                       EscapeForLog(entry.string()));
        }
      } else if (fs::is_directory(status)) {
        if (recursive_) pending.emplace_back(entry, prefix + entry.filename().string() + "/");
      } else if (fs::is_regular_file(status)) {
        // Other kinds of entry, such as sockets and pipes, are left out without a warning.
        Add(entry, prefix);
      }
    }
    if (ec)
      Log::Warning("Skipped an unreadable asset folder: " + EscapeForLog(dir.string()) + ": " +
                   ec.message());
  }

  void Add(const fs::path& file, const std::string& prefix) {
    found_.push_back({prefix + file.filename().string(), file});
  }

  bool recursive_;
  fs::path canonicalRoot_;
  std::vector<AssetListing> found_;
};

}  // namespace

std::string FolderAssetSource::Problem() const {
  std::error_code ec;
  const fs::path canonicalRoot = fs::canonical(root_, ec);
  if (ec || !fs::is_directory(canonicalRoot, ec))
    return "Asset folder not found: " + EscapeForLog(root_.string());
  return {};
}

std::vector<AssetListing> FolderAssetSource::List(std::string_view folder, bool recursive) const {
  std::error_code ec;
  const fs::path canonicalRoot = fs::canonical(root_, ec);
  if (ec) return {};
  const fs::path base = root_ / folder;
  const fs::path canonicalBase = fs::canonical(base, ec);
  // A top folder that does not exist gives an empty list without a warning.
  if (ec || !fs::is_directory(canonicalBase, ec)) return {};
  if (!IsInside(canonicalBase, canonicalRoot)) {
    Log::Warning("Skipped an asset folder that leads outside the assets: " +
                 EscapeForLog(base.string()));
    return {};
  }
  // The walk starts from the joined path, not the canonical one, so that listed files begin with
  // Root().
  return FolderWalker(recursive, canonicalRoot).Walk(base, std::string(folder));
}

ReadResult FolderAssetSource::Read(const fs::path& file, std::size_t maxBytes) const {
  return ReadTextFile(file, maxBytes);
}

std::optional<std::uintmax_t> FolderAssetSource::Size(const fs::path& file) const {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<fs::path> FolderAssetSource::Find(std::string_view path) const {
  // A NUL would cut the name short in the system's file calls, so such a path is refused before it
  // gets there.
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  const fs::path relative(path);
  // Joining an absolute path with operator/ would discard the root altogether.
  if (relative.is_absolute()) return std::nullopt;
  const fs::path file = root_ / relative;
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

}  // namespace engine
