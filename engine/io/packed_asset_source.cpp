/*
 * Serves assets from a tree that is known through an index file with one path per line. The
 * constructor reads the index through SDL and parses it into a sorted list without duplicates,
 * which the binary searches in List and Find depend on. File contents and sizes also come through
 * SDL. If the index cannot be read, the reason is kept as the problem text and the list stays
 * empty, so nothing is listed or found.
 */
#include "engine/io/packed_asset_source.h"

#include <SDL_error.h>
#include <SDL_rwops.h>

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// unique_ptr does not call its deleter for null, so a failed open never reaches SDL_RWclose.
struct CloseRw {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RwFile = std::unique_ptr<SDL_RWops, CloseRw>;

RwFile OpenThroughSdl(const fs::path& file) { return RwFile(SDL_RWFromFile(file.c_str(), "rb")); }

// Why a line is not a path inside the tree; empty when it is one.
std::string PathProblem(std::string_view path) {
  // front() needs a non-empty path; the index parser skips empty lines before it calls this.
  if (path.front() == '/') return "an absolute path";
  for (std::size_t pos = 0; pos < path.size();) {
    const Utf8Sequence sequence = ReadUtf8Sequence(path, pos);
    if (!sequence.valid) return "not UTF-8";
    if (IsHiddenControl(sequence.codePoint)) return "a control character";
    if (sequence.codePoint == '\\') return "a backslash";
    pos += sequence.length;
  }
  // The bound is <= so that the empty part after a closing slash is seen: "ui/" has size 3, the
  // second round starts at 3 and finds an empty name. "ui" sets start to 3, past its size of 2,
  // and ends.
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty()) return "an empty folder or file name";
    if (part == "." || part == "..") return "a '" + std::string(part) + "' in the path";
    start = slash + 1;
  }
  return {};
}

}  // namespace

AssetIndex ParseAssetIndex(std::string_view text) {
  AssetIndex index;
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written on Windows
    if (line.empty() || line.front() == '#') continue;
    if (const std::string problem = PathProblem(line); !problem.empty()) {
      index.problems.push_back("line " + std::to_string(lineNumber) + " (" + EscapeForLog(line) +
                               ") is " + problem);
      continue;
    }
    index.paths.emplace_back(line);
  }
  // Sorting puts duplicates side by side for the pass below and gives the order that later
  // searches need.
  std::sort(index.paths.begin(), index.paths.end());
  std::vector<std::string> once;
  once.reserve(index.paths.size());
  bool reported = false;  // the latest path's repetition
  for (std::string& path : index.paths) {
    // Compares with the last path kept, since the source string may have been moved from. Three
    // equal lines give one path and one message.
    if (once.empty() || once.back() != path) {
      once.push_back(std::move(path));
      reported = false;
    } else if (!reported) {
      index.problems.push_back(EscapeForLog(path) + " is listed more than once");
      reported = true;
    }
  }
  index.paths = std::move(once);
  return index;
}

ReadResult ReadThroughSdl(const fs::path& file, std::size_t maxBytes) {
  ReadResult result;
  const RwFile in = OpenThroughSdl(file);
  if (!in) {
    result.missing = true;
    result.error = SDL_GetError();
    return result;
  }
  const Sint64 size = SDL_RWsize(in.get());
  // A known size over the limit is refused before anything is read. A negative size means unknown,
  // and the loop below then enforces the limit; exactly maxBytes is accepted.
  if (size > 0 && static_cast<std::uint64_t>(size) > maxBytes) {
    result.error = "file too large";
    return result;
  }
  std::string text;
  if (size > 0) text.reserve(static_cast<std::size_t>(size));
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t got = SDL_RWread(in.get(), buffer, 1, sizeof buffer);
    if (got == 0) break;
    // Tested before the append, so the text never grows past maxBytes even when the size was
    // unknown or wrong.
    if (text.size() + got > maxBytes) {
      result.error = "file too large";
      return result;
    }
    text.append(buffer, got);
  }
  // SDL's read says 0 both at the end and on an error; a known size tells them apart.
  if (size >= 0 && text.size() != static_cast<std::uint64_t>(size)) {
    result.error = std::string("read ") + std::to_string(text.size()) + " of " +
                   std::to_string(size) + " bytes: " + SDL_GetError();
    return result;
  }
  result.ok = true;
  result.text = std::move(text);
  return result;
}

PackedAssetSource::PackedAssetSource(fs::path root, fs::path index)
    : root_(std::move(root)), index_(std::move(index)) {
  const ReadResult read = ReadThroughSdl(index_, kMaxTextFileBytes);
  if (!read.ok) {
    problem_ = "Asset index " + EscapeForLog(index_.string()) + " cannot be read: " + read.error;
    return;
  }
  // A bad line costs only itself: it is logged, and the remaining paths are used.
  AssetIndex parsed = ParseAssetIndex(read.text);
  for (const std::string& problem : parsed.problems)
    Log::Warning("Asset index " + EscapeForLog(index_.string()) + ": " + problem);
  paths_ = std::move(parsed.paths);
}

std::string PackedAssetSource::Describe() const {
  return "the assets listed in " + index_.string();
}

std::vector<AssetListing> PackedAssetSource::List(std::string_view folder, bool recursive) const {
  // The closing slash keeps "pictures" from matching "pictures-old/x.png".
  const std::string prefix = std::string(folder) + "/";
  std::vector<AssetListing> listed;
  // In sorted order the paths sharing a prefix stand together, so the loop starts at the first one
  // and stops at the first that differs.
  for (auto it = std::lower_bound(paths_.begin(), paths_.end(), prefix);
       it != paths_.end() && it->starts_with(prefix); ++it) {
    // After "pictures/", "pictures/UI/Back.png" still has a slash and is skipped, while
    // "pictures/Back.png" is kept.
    if (!recursive && it->find('/', prefix.size()) != std::string::npos) continue;
    listed.push_back({*it, root_ / *it});
  }
  return listed;
}

ReadResult PackedAssetSource::Read(const fs::path& file, std::size_t maxBytes) const {
  return ReadThroughSdl(file, maxBytes);
}

std::optional<std::uintmax_t> PackedAssetSource::Size(const fs::path& file) const {
  const RwFile in = OpenThroughSdl(file);
  if (!in) return std::nullopt;
  const Sint64 size = SDL_RWsize(in.get());
  // Zero is a real size, that of an empty file; only a negative value means that SDL cannot tell.
  if (size < 0) return std::nullopt;
  return static_cast<std::uintmax_t>(size);
}

std::optional<fs::path> PackedAssetSource::Find(std::string_view path) const {
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  // Index paths are compared as exact text, so "fonts/./a.ttf" must first become "fonts/a.ttf". A
  // path that still begins with ".." matches nothing, because the index parser refuses such parts.
  const std::string normal = fs::path(path).lexically_normal().generic_string();
  if (!std::binary_search(paths_.begin(), paths_.end(), normal)) return std::nullopt;
  return root_ / normal;
}

}  // namespace engine
