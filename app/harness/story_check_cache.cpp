/*
 * Recognises unchanged story files by a text key, and reads or writes two cache files that begin
 * with that key. ForFolder comes first: it works out both paths and the key, and leaves the key
 * empty when it gives up, which makes every lookup a miss and every store do nothing. A lookup is
 * a hit only when the file starts with the whole key, byte for byte. What follows the key is a
 * counted list of warnings in one file and a raw block in the other.
 */
#include "app/harness/story_check_cache.h"

#include <algorithm>
#include <system_error>

#include "engine/io/text_file.h"

namespace unread {
namespace {

namespace fs = std::filesystem;

// The key starts with this, and so do both cache files: changing the text turns the files written
// before into misses.
constexpr std::string_view kHeader = "unread story check cache 1\n";

long long Ticks(fs::file_time_type time) {
  return static_cast<long long>(time.time_since_epoch().count());
}

// "path size time" of a regular file, or nothing when it cannot be looked at.
std::optional<std::string> Stamp(const fs::path& file, const fs::path& shownAs,
                                 fs::file_time_type& time) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return std::nullopt;
  time = fs::last_write_time(file, error);
  if (error) return std::nullopt;
  return shownAs.generic_string() + '\t' + std::to_string(size) + '\t' +
         std::to_string(Ticks(time)) + '\n';
}

// A line of text as one line of the cache: backslashes and line breaks escaped.
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// Takes each backslash together with the character after it, so an escaped backslash followed by n
// comes back as a backslash and an n, not as a line break. A lone backslash at the end is kept.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      out += text[i + 1] == 'n' ? '\n' : text[i + 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

StoryCheckCache StoryCheckCache::ForFolder(const fs::path& assets, const fs::path& dataDir) {
  StoryCheckCache cache;
  std::error_code error;
  // Beside the data folder, not in it: the folder holds the player's files and nothing else.
  const fs::path folder = fs::absolute(dataDir, error).lexically_normal();
  if (error) return cache;
  // A path such as /home/p/data/ ends in a separator and has no filename; its parent,
  // /home/p/data, then gives the name, and the caches go in /home/p. The root has no name at all,
  // so nothing is cached for it.
  const fs::path name = folder.has_filename() ? folder.filename() : folder.parent_path().filename();
  if (name.empty()) return cache;
  const fs::path beside = (folder.has_filename() ? folder : folder.parent_path()).parent_path();
  cache.file_ = beside / (name.string() + kFileSuffix);
  cache.treesFile_ = beside / (name.string() + kTreesSuffix);
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return cache;
  const fs::path root = fs::absolute(assets, error);
  if (error) return cache;

  fs::file_time_type newest = fs::file_time_type::min();
  fs::file_time_type time;
  const std::optional<std::string> self = Stamp(program, program, time);
  if (!self) return cache;
  std::vector<std::string> lines;
  // Links to folders are not followed: they could loop.
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    const std::optional<std::string> line =
        Stamp(it->path(), it->path().lexically_relative(root), time);
    if (!line) return cache;
    lines.push_back(*line);
    newest = std::max(newest, time);
  }
  if (error) return cache;
  // The order of a directory walk is unspecified; without sorting, the same files could give
  // different keys.
  std::sort(lines.begin(), lines.end());

  std::string key(kHeader);
  key += "program\t" + *self;
  key += "assets\t" + root.generic_string() + '\n';
  for (const std::string& line : lines) key += line;
  // Set only here, after the last early return, so a half-built key never counts as usable.
  cache.key_ = std::move(key);
  cache.settled_ = newest <= fs::file_time_type::clock::now() - kSettleTime;
  return cache;
}

std::optional<std::vector<std::string>> StoryCheckCache::Lookup() const {
  if (!Usable()) return std::nullopt;
  const engine::ReadResult read = engine::ReadTextFile(file_, key_.size() + (1u << 20));
  if (!read.ok || read.text.size() < key_.size() + 1 ||
      read.text.compare(0, key_.size(), key_) != 0)
    return std::nullopt;
  // After the key: "warnings N" and N lines; anything else is a cache to write again.
  std::string_view rest(read.text);
  rest.remove_prefix(key_.size());
  constexpr std::string_view kCount = "warnings\t";
  if (!rest.starts_with(kCount)) return std::nullopt;
  rest.remove_prefix(kCount.size());
  const std::size_t countEnd = rest.find('\n');
  if (countEnd == std::string_view::npos) return std::nullopt;
  std::size_t count = 0;
  for (const char c : rest.substr(0, countEnd)) {
    // Tested before each digit is added, which keeps the count from overflowing: 1000000 may still
    // take one more digit, up to 10000009, and the digit after that is refused.
    if (c < '0' || c > '9' || count > 1'000'000) return std::nullopt;
    count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  rest.remove_prefix(countEnd + 1);
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    warnings.push_back(Unescape(rest.substr(0, end)));
    rest.remove_prefix(end + 1);
  }
  // The closing line shows that the list is whole: a cut-off file or extra text is a miss.
  if (rest != "end\n") return std::nullopt;
  return warnings;
}

void StoryCheckCache::Store(const std::vector<std::string>& warnings) const {
  if (!Usable() || !settled_) return;
  std::string text = key_;
  text += "warnings\t" + std::to_string(warnings.size()) + '\n';
  for (const std::string& warning : warnings) text += Escape(warning) + '\n';
  text += "end\n";
  (void)engine::WriteTextFileAtomic(file_, text);
}

std::optional<std::string> StoryCheckCache::LookupTrees() const {
  if (!Usable()) return std::nullopt;
  engine::ReadResult read = engine::ReadTextFile(treesFile_, key_.size() + (std::size_t{64} << 20));
  if (!read.ok || read.text.compare(0, key_.size(), key_) != 0) return std::nullopt;
  read.text.erase(0, key_.size());
  return std::move(read.text);
}

void StoryCheckCache::StoreTrees(std::string_view trees) const {
  if (!Usable() || !settled_) return;
  // The block goes in unescaped, because LookupTrees hands back all that follows the key.
  std::string text = key_;
  text += trees;
  (void)engine::WriteTextFileAtomic(treesFile_, text);
}

}  // namespace unread
