/*
 * Tries each catalogued picture and clip with the engine's own probe and measure, then walks the
 * `pictures` and `audio` folders for files in formats the game does not read. The walk is needed
 * because such files are left out of the assets, so the catalogue cannot name them. All findings
 * go into one list in that order, and each tells the designer what to save the file as.
 */
#include "game/content/tool/media_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/audio/clip_measure.h"
#include "engine/render/picture_header.h"
#include "engine/render/picture_probe.h"

namespace game {
namespace {

namespace fs = std::filesystem;

ContentFinding FindingAt(const fs::path& file, FindingSeverity severity, std::string message) {
  return MakeFinding(severity, AtStartUp::Warn, file.string(), 0, std::move(message));
}

void CheckPicture(const engine::PictureAsset& picture, std::vector<ContentFinding>& findings) {
  const engine::PictureProbe probe = engine::ProbePicture(picture);
  if (!probe.ok) {
    findings.push_back(FindingAt(picture.file, FindingSeverity::Error,
                                 "the game cannot show this picture (" + probe.error +
                                     "): save it again as PNG or JPEG, at most " +
                                     std::to_string(engine::kMaxPictureSide) +
                                     " pixels on a side"));
  }
  for (const std::string& warning : probe.warnings)
    findings.push_back(FindingAt(picture.file, FindingSeverity::Warning,
                                 "the picture's decoder warns: " + warning +
                                     "; the game shows it, and saving it again as PNG from an "
                                     "image editor clears this"));
}

void CheckClip(const engine::ClipAsset& clip, std::vector<ContentFinding>& findings) {
  // Measured from the header first and then decoded a chunk at a time: a long clip of many
  // channels is refused or measured without holding its sound.
  const engine::ClipMeasure measure = engine::MeasureClip(clip);
  // A clip gives one finding at most, with the reason that the measure reports.
  if (measure.ok) return;
  findings.push_back(FindingAt(clip.file, FindingSeverity::Error,
                               "the game cannot decode this sound (" + measure.error +
                                   "): save it again as Ogg Vorbis or WAV, at 1000 to 384000 "
                                   "samples a second, 1 to 8 channels, at most 10 minutes"));
}

// Both views point to string literals in the table below, which last as long as the program.
struct Unread {
  std::string_view extension;  // lower case
  std::string_view instead;
};

// Formats people have at hand that the game does not read, with what to use instead.
constexpr std::array<Unread, 16> kUnreadFormats = {{
    {".gif", "PNG"},
    {".webp", "PNG or JPEG"},
    {".heic", "JPEG"},
    {".tif", "PNG"},
    {".tiff", "PNG"},
    {".tga", "PNG"},
    {".svg", "PNG"},
    {".psd", "PNG"},
    {".mp3", "Ogg Vorbis"},
    {".m4a", "Ogg Vorbis"},
    {".aac", "Ogg Vorbis"},
    {".flac", "WAV or Ogg Vorbis"},
    {".opus", "Ogg Vorbis"},
    {".aif", "WAV"},
    {".aiff", "WAV"},
    {".wma", "Ogg Vorbis"},
}};

void CheckFormatsIn(const fs::path& folder, std::vector<ContentFinding>& findings) {
  std::error_code error;
  // The error code keeps a missing folder from throwing: the error is set, the loop never starts,
  // and a story without an `audio` folder gets no finding for it.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  // The error is tested before the iterator is used again. A step that fails ends the walk
  // quietly, and the findings made so far are kept.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // A folder named like a picture, such as `old.gif`, gets no warning itself, but the walk still
    // goes into it.
    if (!it->is_regular_file(error)) continue;
    std::string extension = it->path().extension().string();
    // The table is in lower case, so `.GIF` has to become `.gif` to match. The unsigned char
    // parameter matters: std::tolower is undefined for a negative char, which a byte outside ASCII
    // can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Unread& format : kUnreadFormats) {
      // Each extension stands once in the table, so a file gets one warning at most. One that is
      // not in the table is passed over.
      if (format.extension != extension) continue;
      findings.push_back(FindingAt(it->path(), FindingSeverity::Warning,
                                   "the game does not read " + extension +
                                       " files, so this one is left out of the assets: save it "
                                       "as " +
                                       std::string(format.instead)));
    }
  }
}

}  // namespace

std::vector<ContentFinding> CheckMediaFiles(const engine::AssetCatalogue& catalogue) {
  std::vector<ContentFinding> findings;
  // The kind asked for must match the type in the cast, here and for the clips below. static_cast
  // checks nothing at run time, so a mismatched pair would compile and read the wrong object.
  for (const engine::AssetFile* picture : catalogue.All(engine::AssetKind::Picture))
    CheckPicture(static_cast<const engine::PictureAsset&>(*picture), findings);
  for (const engine::AssetFile* clip : catalogue.All(engine::AssetKind::Clip))
    CheckClip(static_cast<const engine::ClipAsset&>(*clip), findings);
  // With an empty root the joined path would be just `pictures`, and the walk would search the
  // working directory instead of the assets.
  if (!catalogue.Root().empty()) {
    for (std::string_view folder : {"pictures", "audio"})
      CheckFormatsIn(catalogue.Root() / folder, findings);
  }
  return findings;
}

}  // namespace game
