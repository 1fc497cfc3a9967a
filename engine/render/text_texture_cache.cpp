/*
 * Turns a laid-out label into a single texture and hands the same one back until something in its
 * key changes. Get packs the label's look and the scale into key_, looks that up in entries_ and
 * calls Render on a miss. Render draws each run to a surface, composites them and uploads the
 * result. ForgetPrevious reads key_ as Get left it, so it has to run after the key is built.
 * EndFrame advances frame_, the clock by which unused entries age. The cache owns the textures; a
 * returned Drawn only borrows one.
 */
#include "engine/render/text_texture_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_node.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Textures not drawn for this many frames are dropped (a label scrolled out of view for a
// second or so); a chat that scrolls back makes them again.
constexpr std::uint64_t kKeepFrames = 90;

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Appends the raw bytes, so keys match only on bit-identical floats; the zero bytes this brings
// are fine in a std::string, which carries its length.
void AppendFloat(std::string& key, float value) {
  char bytes[sizeof(float)];
  std::memcpy(bytes, &value, sizeof(float));
  key.append(bytes, sizeof(float));
}

// Lays `source` over `target` at (x, y), both ARGB8888 with straight alpha. Pieces of a label
// rarely overlap (italic overhangs), but where they do both stay visible.
void Composite(SDL_Surface* target, SDL_Surface* source, int x, int y) {
  for (int row = 0; row < source->h; ++row) {
    const int ty = y + row;
    // Rows and columns outside the target are skipped, which cuts off a piece that starts at a
    // negative position.
    if (ty < 0 || ty >= target->h) continue;
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                       row * source->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + ty * target->pitch);
    for (int column = 0; column < source->w; ++column) {
      const int tx = x + column;
      if (tx < 0 || tx >= target->w) continue;
      const Uint32 s = from[column];
      const Uint32 sa = s >> 24;
      if (sa == 0) continue;
      const Uint32 d = to[tx];
      const Uint32 da = d >> 24;
      // Nothing underneath, or an opaque source pixel: the source is taken as it is, with no
      // rounding loss.
      if (da == 0 || sa == 255) {
        to[tx] = s;
        continue;
      }
      // Straight-alpha "over": what the source lets through of the target weighs in, and the sum
      // is divided by the resulting alpha. White at alpha 128 over opaque black gives keep 127, oa
      // 255 and channels of 128. oa is never zero, because sa is at least 1 here.
      const Uint32 keep = da * (255 - sa) / 255;
      const Uint32 oa = sa + keep;
      auto mix = [&](int shift) {
        const Uint32 sc = (s >> shift) & 0xFF;
        const Uint32 dc = (d >> shift) & 0xFF;
        return ((sc * sa + dc * keep) / oa) << shift;
      };
      to[tx] = (oa << 24) | mix(16) | mix(8) | mix(0);
    }
  }
}

}  // namespace

// SDL_DestroyRenderer frees its renderer's textures too, so the cache has to be destroyed before
// the renderer.
TextTextureCache::~TextTextureCache() {
  for (auto& [key, entry] : entries_)
    if (entry.drawn.texture) SDL_DestroyTexture(entry.drawn.texture);
}

TextTextureCache::Drawn TextTextureCache::Get(const Text& label, const TextLayout& layout,
                                              float scale) {
  // The zero byte ends the text, and everything after it has a fixed length. A new label property
  // that changes the picture must be added here, or a stale texture is returned.
  key_.assign(label.text);
  key_.push_back('\0');
  key_.push_back(static_cast<char>(label.fontStyle));
  key_.push_back(static_cast<char>(label.richText));
  key_.push_back(static_cast<char>(label.alignment));
  key_.push_back(static_cast<char>(label.wordWrap));
  AppendFloat(key_, static_cast<float>(label.fontSize));
  AppendFloat(key_, label.lineSpacing);
  // Without wrapping the node's width does not enter the key, so resizing such a label keeps its
  // texture.
  AppendFloat(key_, label.wordWrap ? label.Node().Rect().rect.width : -1.0f);
  AppendFloat(key_, scale);
  for (float channel : {label.color.r, label.color.g, label.color.b, label.color.a})
    AppendFloat(key_, channel);

  auto it = entries_.find(key_);
  // A render that gave no texture is stored as well, so it is not tried again on every draw while
  // the entry lives.
  if (it == entries_.end())
    it = entries_.emplace(key_, Entry{Render(label, layout, scale), 0, nullptr}).first;
  it->second.lastUsed = frame_;
  it->second.drawnBy = &label;
  // Cannot invalidate `it`: ForgetPrevious returns early when the key is unchanged, and erasing
  // another entry leaves this iterator valid.
  ForgetPrevious(label);
  return it->second.drawn;
}

void TextTextureCache::ForgetPrevious(const Text& label) {
  auto [last, first] = lastKeys_.try_emplace(&label, key_);
  if (first || last->second == key_) return;
  const auto previous = entries_.find(last->second);
  // The old texture stays if another label drew it last, or if it was already handed out in this
  // frame and may still be in use.
  if (previous != entries_.end() && previous->second.drawnBy == &label &&
      previous->second.lastUsed != frame_) {
    if (previous->second.drawn.texture) SDL_DestroyTexture(previous->second.drawn.texture);
    entries_.erase(previous);
  }
  last->second = key_;
}

TextTextureCache::Drawn TextTextureCache::Render(const Text& label, const TextLayout& layout,
                                                 float scale) {
  ++renders_;
  FontLibrary& fonts = FontLibrary::Shared();
  // A 14-pixel font at scale 1.5 is set at 21; a tiny scale still gives at least 1.
  const int size =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale)));
  const float align = AnchorFraction(label.alignment, 0);
  struct Piece {
    SDL_Surface* surface;
    int x;
    int y;
  };
  std::vector<Piece> pieces;
  // Line breaks come from the logical layout; within a line, runs are set with the advances of
  // the output-sized font, which hinting makes a little wider or narrower than the logical
  // ones scaled, so that a bold word never overlaps the space before it.
  std::vector<float> lineWidths(layout.lines.size(), 0.0f);
  float contentWidth = 0.0f;
  // Every line is measured before any is placed, since alignment needs the widest one.
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    lineWidths[i] = MeasureLine(layout, i, size, fonts);
    contentWidth = std::max(contentWidth, lineWidths[i]);
  }
  int width = static_cast<int>(std::ceil(contentWidth));
  int height = static_cast<int>(std::ceil(layout.height * scale));
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    // With a widest line of 200, a line of 120 and a fraction of 0.5, the line starts at 40.
    float x = (contentWidth - lineWidths[i]) * align;
    const float lineTop = static_cast<float>(i) * layout.lineHeight;
    for (std::uint32_t r = line.firstRun; r < line.runEnd; ++r) {
      const TextRun& run = layout.runs[r];
      if (run.end == run.begin) continue;
      const Font& font = fonts.Get(run.style, size);
      const std::string text = layout.plain.substr(run.begin, run.end - run.begin);
      const float runX = x;
      // Advances before the checks that can skip a run, so a run that fails to render leaves its
      // gap and later ones keep their places. x stays unrounded, so rounding does not add up along
      // the line.
      x += font.Measure(text);
      if (!font.Handle()) continue;
      SDL_Surface* rendered = TTF_RenderUTF8_Blended(font.Handle(), text.c_str(),
                                                     ToSdl(run.hasColor ? run.color : label.color));
      if (!rendered) continue;
      // Composite reads pixels as 32-bit ARGB, so any other format is converted first.
      if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!converted) continue;
        rendered = converted;
      }
      const int left = static_cast<int>(std::lround(runX));
      // Centres the font's height in the scaled line box: line height 20 at scale 1.5 is 30, so a
      // font 26 high sits 2 pixels down.
      const int top = static_cast<int>(
          std::lround(lineTop * scale + (layout.lineHeight * scale - font.Height()) * 0.5f));
      // Glyphs can reach past their advance, so the texture grows to the right and downwards to
      // hold them.
      width = std::max(width, left + rendered->w);
      height = std::max(height, top + rendered->h);
      pieces.push_back({rendered, left, top});
    }
  }
  Drawn drawn;
  // A label with no drawable run ends here without an error being logged.
  if (pieces.empty() || width <= 0 || height <= 0) return drawn;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (target) {
    SDL_FillRect(target, nullptr, 0);
    SDL_LockSurface(target);
    for (const Piece& piece : pieces) {
      SDL_LockSurface(piece.surface);
      Composite(target, piece.surface, piece.x, piece.y);
      SDL_UnlockSurface(piece.surface);
    }
    SDL_UnlockSurface(target);
    drawn.texture = SDL_CreateTextureFromSurface(renderer_, target);
    // Drawn at its own size and at whole pixels: nearest filtering gives the same pixels as
    // linear, for less work in a software GL.
    if (drawn.texture) SDL_SetTextureScaleMode(drawn.texture, SDL_ScaleModeNearest);
    SDL_FreeSurface(target);
  }
  for (const Piece& piece : pieces) SDL_FreeSurface(piece.surface);
  if (!drawn.texture) {
    Log::Error(std::string("Text cannot be drawn: ") + SDL_GetError());
    return drawn;
  }
  SDL_SetTextureBlendMode(drawn.texture, SDL_BLENDMODE_BLEND);
  drawn.width = width;
  drawn.height = height;
  drawn.contentWidth = static_cast<int>(std::lround(contentWidth));
  return drawn;
}

void TextTextureCache::EndFrame() {
  ++frame_;
  // Sweeping only every 30th frame means an unused entry goes 91 to 120 frames after its last
  // draw.
  if (frame_ % 30 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.drawn.texture) SDL_DestroyTexture(it->second.drawn.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // Labels whose textures have all gone (most of them no longer exist).
  std::erase_if(lastKeys_, [this](const auto& last) { return !entries_.contains(last.second); });
}

}  // namespace engine
