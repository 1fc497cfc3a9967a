#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct _TTF_Font;

namespace engine {

enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldItalic };

inline FontStyle CombineStyle(bool bold, bool italic) {
  return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold)
              : (italic ? FontStyle::Italic : FontStyle::Normal);
}

// One face at one pixel size: glyph advances (cached) and line metrics. Kerning is off, so the
// width of a run is exactly the sum of its advances, which is what the line breaker measures
// and what SDL_ttf then draws.
class Font {
 public:
  Font(_TTF_Font* handle, int pixelSize);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null when no font file was found; the metrics are then a fixed stand-in, so layout still
  // works (and text is simply not drawn).
  _TTF_Font* Handle() const { return handle_; }
  int PixelSize() const { return pixelSize_; }
  float LineSkip() const { return lineSkip_; }
  float Height() const { return height_; }
  float Ascent() const { return ascent_; }

  float Advance(char32_t codePoint) const;
  float Measure(std::string_view utf8) const;

 private:
  float LookUpAdvance(char32_t codePoint) const;

  _TTF_Font* handle_;
  int pixelSize_;
  float lineSkip_;
  float height_;
  float ascent_;
  mutable std::array<float, 128> ascii_;
  mutable std::unordered_map<char32_t, float> others_;
};

// The fonts of the process. SDL_ttf is process-wide state, and so is this cache of opened
// faces; everything runs on the main thread.
//
// Face files are found at first use, in this order: files set explicitly (a font list shipped
// with the assets), the usual places of the DejaVu Sans family (Debian's fonts-dejavu-core) and
// of Android's Roboto, then a bounded search of the system font folders. A missing bold or
// italic face is synthesised from the regular one.
class FontLibrary {
 public:
  static FontLibrary& Shared();

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // A font list: lines "regular = path", "bold = path", "italic = path", "boldItalic = path";
  // '#' starts a comment; relative paths are relative to the list's folder; several lines for
  // one style are tried in order, and a style whose files are all missing (each one warned
  // about) is discovered on the system. Returns whether a regular face was found. Faces
  // already opened keep their old file.
  bool LoadFontList(const std::filesystem::path& listFile);
  // The same from a list's text (read from the assets, which on Android are no folder):
  // `label` names the list in warnings; `locate` says where a relative face path (relative to
  // the list's folder) is opened, or nothing when there is no such file.
  using FaceLocator =
      std::function<std::optional<std::filesystem::path>(const std::filesystem::path&)>;
  bool LoadFontList(std::string_view text, const std::string& label, const FaceLocator& locate);
  void SetFaceFile(FontStyle style, std::filesystem::path file);
  // The file used for a style, after discovery; empty when there is none.
  const std::filesystem::path& FaceFile(FontStyle style);
  bool HasFaces();

  // Font sizes are clamped to 1..512 pixels.
  const Font& Get(FontStyle style, int pixelSize);

  // Output pixels per canvas pixel of the window the labels are drawn in. Labels are set with
  // the faces of their size at this scale and measured back in canvas pixels, so that their
  // lines are exactly as wide as the window draws them (hinting makes a face of another size a
  // few per cent wider or narrower than a scaled copy). 1 unless a window says otherwise; a
  // change makes every label set its lines again.
  void SetOutputScale(float scale) { outputScale_ = scale > 0.0f ? scale : 1.0f; }
  float OutputScale() const { return outputScale_; }
  // The pixel size of a face for a label of `fontSize` canvas pixels at the output scale.
  int OutputPixels(int fontSize) const;

 private:
  void Discover();
  _TTF_Font* Open(FontStyle style, int pixelSize);

  bool discovered_ = false;
  bool ttfReady_ = false;
  bool reportedMissing_ = false;
  float outputScale_ = 1.0f;
  std::array<std::filesystem::path, 4> files_;
  std::map<std::pair<FontStyle, int>, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
