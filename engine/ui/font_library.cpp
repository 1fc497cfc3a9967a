/*
 * Finds a font file for each of the four styles, opens it through SDL_ttf at the size asked for,
 * and measures text from cached glyph advances. A request enters at Get, which looks for the style
 * and size in its cache and on a miss has Open choose the file and start SDL_ttf if needed. Files
 * given by a font list or by SetFaceFile sit in the same slots that Discover later fills, and
 * Discover leaves a filled slot alone. A failed open still yields a Font, one with a null handle
 * and invented metrics, so callers get a usable reference either way.
 */
#include "engine/ui/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;
// A search of the system font folders stops after this many entries, so a huge or looping
// folder tree cannot stall start-up.
constexpr int kSearchLimit = 20000;

// The enum's value is the index into files_, kNames and the `found` flags, so the rows of kNames
// must stay in the order of FontStyle.
std::size_t StyleIndex(FontStyle style) {
  return static_cast<std::size_t>(style);
}

struct Candidates {
  const char* dejavu;
  const char* roboto;
};

constexpr std::array<Candidates, 4> kNames = {{
    {"DejaVuSans.ttf", "Roboto-Regular.ttf"},
    {"DejaVuSans-Bold.ttf", "Roboto-Bold.ttf"},
    {"DejaVuSans-Oblique.ttf", "Roboto-Italic.ttf"},
    {"DejaVuSans-BoldOblique.ttf", "Roboto-BoldItalic.ttf"},
}};

// Order matters: Discover stops at the first folder that has either name, so Roboto in an earlier
// folder wins over DejaVu in a later one.
const std::vector<std::filesystem::path>& KnownFolders() {
  static const std::vector<std::filesystem::path> folders = {
      "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
      "/usr/share/fonts/truetype",        "/usr/local/share/fonts",  "/system/fonts",
  };
  return folders;
}

// The overload with an error code makes an unreadable or missing path count as no file instead of
// throwing.
bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Returns the first file with the given name or, when `fileName` is null, the first .ttf file of
// any name; an empty path means nothing was found. The entry count runs on across both roots.
std::filesystem::path SearchFolders(const char* fileName) {
  int visited = 0;
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(
        root, std::filesystem::directory_options::skip_permission_denied, error);
    // A root that does not exist sets `error` at once, and a failed step sets it later; either way
    // the search goes on with the next root.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (++visited > kSearchLimit) return {};
      const std::filesystem::path& path = it->path();
      if (fileName ? path.filename() == fileName : path.extension() == ".ttf") {
        if (IsFile(path)) return path;
      }
    }
  }
  return {};
}

// Strips '\r' as well, so a list with Windows line ends does not leave one on the end of a path.
std::string_view Trim(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

Font::Font(TTF_Font* handle, int pixelSize) : handle_(handle), pixelSize_(pixelSize) {
  // A negative value marks an advance not looked up yet.
  ascii_.fill(-1.0f);
  if (handle_) {
    TTF_SetFontKerning(handle_, 0);
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(handle_));
    height_ = static_cast<float>(TTF_FontHeight(handle_));
    ascent_ = static_cast<float>(TTF_FontAscent(handle_));
  } else {
    const auto size = static_cast<float>(pixelSize);
    lineSkip_ = std::round(size * 1.2f);
    height_ = lineSkip_;
    ascent_ = std::round(size * 0.95f);
  }
}

Font::~Font() {
  if (handle_) TTF_CloseFont(handle_);
}

// A tab is as wide as a space. Without a face every character gets the same width, 11 at 20
// pixels, and a glyph whose metrics cannot be read takes no room.
float Font::LookUpAdvance(char32_t codePoint) const {
  if (codePoint == '\t') codePoint = ' ';
  if (!handle_) return std::round(static_cast<float>(pixelSize_) * 0.55f);
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(handle_, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY,
                         &advance) != 0) {
    return 0.0f;
  }
  return static_cast<float>(advance);
}

// ASCII goes through a flat array and the rest through a map. A failed look-up is cached too, as
// 0, so it is not tried again.
float Font::Advance(char32_t codePoint) const {
  if (codePoint < 128) {
    float& slot = ascii_[codePoint];
    if (slot < 0.0f) slot = LookUpAdvance(codePoint);
    return slot;
  }
  const auto it = others_.find(codePoint);
  if (it != others_.end()) return it->second;
  const float advance = LookUpAdvance(codePoint);
  others_.emplace(codePoint, advance);
  return advance;
}

float Font::Measure(std::string_view text) const {
  float width = 0.0f;
  for (std::size_t pos = 0; pos < text.size();) width += Advance(utf8::Next(text, pos));
  return width;
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
  // The faces must be closed while SDL_ttf is still running, so they go before TTF_Quit.
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

bool FontLibrary::LoadFontList(const std::filesystem::path& listFile) {
  std::ifstream in(listFile);
  if (!in) {
    Log::Error("Font list cannot be read: " + EscapeForLog(listFile.string()));
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::filesystem::path folder = listFile.parent_path();
  return LoadFontList(
      text, listFile.string(),
      [&folder](const std::filesystem::path& face) -> std::optional<std::filesystem::path> {
        if (IsFile(folder / face)) return folder / face;
        return std::nullopt;
      });
}

// Fills the slots of the styles the text names. The result looks at the slot itself, so a regular
// face set before this call counts as well.
bool FontLibrary::LoadFontList(std::string_view text, const std::string& label,
                               const FaceLocator& locate) {
  std::array<bool, 4> found{};
  for (std::size_t start = 0; start < text.size();) {
    // The last line may lack a newline: `end` is then the text's size, and `start` moves past it
    // and ends the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view view = text.substr(start, end - start);
    start = end + 1;
    if (const auto hash = view.find('#'); hash != std::string_view::npos)
      view = view.substr(0, hash);
    const auto equals = view.find('=');
    // Blank lines and pure comments end here, without a warning.
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(view.substr(0, equals));
    const std::string_view value = Trim(view.substr(equals + 1));
    FontStyle style;
    if (key == "regular") {
      style = FontStyle::Normal;
    } else if (key == "bold") {
      style = FontStyle::Bold;
    } else if (key == "italic") {
      style = FontStyle::Italic;
    } else if (key == "boldItalic") {
      style = FontStyle::BoldItalic;
    } else {
      Log::Warning("Font list " + EscapeForLog(label) + ": unknown style '" + EscapeForLog(key) +
                   "'");
      continue;
    }
    // The first existing file wins and later lines for that style are not even looked up. `found`
    // belongs to this call, so a second list replaces the files of an earlier one.
    if (found[StyleIndex(style)] || value.empty()) continue;
    const std::filesystem::path path(value);
    std::optional<std::filesystem::path> file;
    if (path.is_relative()) {
      file = locate(path);
    } else if (IsFile(path)) {
      file = path;
    }
    if (file) {
      files_[StyleIndex(style)] = *file;
      found[StyleIndex(style)] = true;
    } else {
      Log::Warning("Font list " + EscapeForLog(label) + ": " + EscapeForLog(value) +
                   " is missing; the system's face is used.");
    }
  }
  return !files_[StyleIndex(FontStyle::Normal)].empty();
}

// The file is not checked here; one that cannot be opened shows up only in Open.
void FontLibrary::SetFaceFile(FontStyle style, std::filesystem::path file) {
  files_[StyleIndex(style)] = std::move(file);
}

void FontLibrary::Discover() {
  if (discovered_) return;
  // Set before the work, so the folders are searched once even when nothing is found.
  discovered_ = true;
  for (std::size_t style = 0; style < files_.size(); ++style) {
    if (!files_[style].empty()) continue;
    for (const auto& folder : KnownFolders()) {
      for (const char* name : {kNames[style].dejavu, kNames[style].roboto}) {
        if (IsFile(folder / name)) {
          files_[style] = folder / name;
          break;
        }
      }
      if (!files_[style].empty()) break;
    }
    // The wide search looks for the DejaVu name only.
    if (files_[style].empty()) files_[style] = SearchFolders(kNames[style].dejavu);
  }
  // As a last resort any .ttf serves as the regular face. The other styles may stay empty, since
  // Open derives them from this one.
  if (files_[StyleIndex(FontStyle::Normal)].empty())
    files_[StyleIndex(FontStyle::Normal)] = SearchFolders(nullptr);
}

const std::filesystem::path& FontLibrary::FaceFile(FontStyle style) {
  Discover();
  return files_[StyleIndex(style)];
}

bool FontLibrary::HasFaces() {
  return !FaceFile(FontStyle::Normal).empty();
}

// Returns null on failure. The three kinds of failure share one flag, so only the first is logged,
// whatever its kind.
TTF_Font* FontLibrary::Open(FontStyle style, int pixelSize) {
  Discover();
  if (!ttfReady_) {
    // ttfReady_ stays false on failure, so the next face asked for tries the start again.
    if (TTF_Init() != 0) {
      if (!reportedMissing_) Log::Error(std::string("Fonts unavailable: ") + TTF_GetError());
      reportedMissing_ = true;
      return nullptr;
    }
    ttfReady_ = true;
  }
  const std::filesystem::path& own = files_[StyleIndex(style)];
  const std::filesystem::path& regular = files_[StyleIndex(FontStyle::Normal)];
  // For the regular style both paths are the same, so an empty one ends at the check below and is
  // never synthesised.
  const bool synthesise = own.empty();
  const std::filesystem::path& file = synthesise ? regular : own;
  if (file.empty()) {
    if (!reportedMissing_) Log::Error("No font file found; text is laid out but not drawn.");
    reportedMissing_ = true;
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    if (!reportedMissing_)
      Log::Error("Font " + EscapeForLog(file.string()) + " cannot be opened: " + TTF_GetError());
    reportedMissing_ = true;
    return nullptr;
  }
  if (synthesise) {
    int flags = TTF_STYLE_NORMAL;
    if (style == FontStyle::Bold || style == FontStyle::BoldItalic) flags |= TTF_STYLE_BOLD;
    if (style == FontStyle::Italic || style == FontStyle::BoldItalic) flags |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, flags);
  }
  return font;
}

// Clamping comes before the key is made, so sizes 600 and 512 share one entry. Each Font has its
// own allocation, and entries are dropped only with the library, so the reference stays valid as
// the cache grows. A failed open is cached too and is not retried for that style and size.
const Font& FontLibrary::Get(FontStyle style, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  const auto key = std::make_pair(style, pixelSize);
  auto it = fonts_.find(key);
  if (it == fonts_.end())
    it = fonts_.emplace(key, std::make_unique<Font>(Open(style, pixelSize), pixelSize)).first;
  return *it->second;
}

// Rounds to the nearest pixel and never below 1: size 15 at scale 1.5 is 22.5, which gives 23.
int FontLibrary::OutputPixels(int fontSize) const {
  if (outputScale_ == 1.0f) return fontSize;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * outputScale_)));
}

}  // namespace engine
