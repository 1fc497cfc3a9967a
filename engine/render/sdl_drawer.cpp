#include "engine/render/sdl_drawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/text.h"

namespace engine {

namespace {

// Blended fills at least this large are copied from a texture of their colour (DrawSolid).
constexpr int kSolidCopyPixels = 64 * 64;
constexpr std::size_t kSolidColours = 4;
// A colour's texture is a band this many rows high, copied down the rectangle as often as it
// takes: the same pixels as one copy of a texture as tall as the window, at a fraction of the
// memory (a full-window texture is 2 MB at 540 x 960, and its surface as much again while made).
constexpr int kSolidBandRows = 64;

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_FRect ToSdl(const Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

SDL_Rect Pixels(const Rect& r) {
  const int left = static_cast<int>(std::floor(r.x));
  const int top = static_cast<int>(std::floor(r.y));
  const int right = static_cast<int>(std::ceil(r.Right()));
  const int bottom = static_cast<int>(std::ceil(r.Bottom()));
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

SDL_Rect Snapped(const Rect& r) {
  const int left = static_cast<int>(std::lround(r.x));
  const int top = static_cast<int>(std::lround(r.y));
  return {left, top, static_cast<int>(std::lround(r.Right())) - left,
          static_cast<int>(std::lround(r.Bottom())) - top};
}

PixelRect ToPixelRect(const SDL_Rect& r) {
  return {r.x, r.y, r.w, r.h};
}

// Every pixel a float rectangle may touch, as the software renderer rounds it (its corner cut
// to whole pixels, at least one pixel wide) or a GL one covers it.
PixelRect Covering(const SDL_FRect& r) {
  const int left = static_cast<int>(std::floor(r.x));
  const int top = static_cast<int>(std::floor(r.y));
  const int right = static_cast<int>(std::ceil(r.x + r.w)) + 1;
  const int bottom = static_cast<int>(std::ceil(r.y + r.h)) + 1;
  return {left, top, right - left, bottom - top};
}

// Nearest where a picture's pixels land one for one on the output's (same size, whole-pixel
// position): the same result as linear filtering, for less work; linear where it is scaled.
void FilterFor(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target) {
  const bool oneToOne = target.w == static_cast<float>(source.w) &&
                        target.h == static_cast<float>(source.h) &&
                        target.x == std::floor(target.x) && target.y == std::floor(target.y);
  SDL_SetTextureScaleMode(texture, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void Modulate(SDL_Texture* texture, Color color) {
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer)
    : renderer_(renderer), pictures_(renderer), texts_(renderer) {
  SDL_RendererInfo info{};
  software_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawer::~SdlDrawer() {
  for (const Solid& solid : solids_) SDL_DestroyTexture(solid.texture);
}

void SdlDrawer::Draw(const DrawList& list, const CanvasViewport& viewport, Color clear) {
  const std::size_t first = Begin(list, viewport, clear);
  DrawRange(list.commands, first, list.commands.size());
  End();
}

std::size_t SdlDrawer::Begin(const DrawList& list, const CanvasViewport& viewport, Color clear) {
  pictures_.NewFrame();
  viewport_ = viewport;
  SDL_RenderSetClipRect(renderer_, nullptr);
  return ClearAround(list, clear);
}

void SdlDrawer::BeginUncleared(const CanvasViewport& viewport) {
  pictures_.NewFrame();
  viewport_ = viewport;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawer::DrawRange(const std::vector<DrawCommand>& commands, std::size_t from,
                          std::size_t to) {
  for (std::size_t i = from; i < to && i < commands.size(); ++i) DrawOne(commands[i]);
}

void SdlDrawer::DrawOne(const DrawCommand& command) {
  SetClip(command);
  switch (command.kind) {
    case DrawKind::Image:
      DrawImage(command);
      break;
    case DrawKind::Text:
      DrawText(command);
      break;
    case DrawKind::Solid:
      DrawSolid(viewport_.ToOutput(command.rect), command.color);
      break;
  }
}

void SdlDrawer::End() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
}

std::size_t SdlDrawer::ClearAround(const DrawList& list, Color clear) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b),
                         Channel(clear.a));
  // Clearing pixels that an opaque background then covers costs a full-screen fill in the
  // software renderer: only the part the first, opaque rectangle leaves bare is cleared.
  const DrawCommand* first = list.commands.empty() ? nullptr : &list.commands.front();
  const bool plain =
      first && first->color.a >= 1.0f &&
      (first->kind == DrawKind::Solid || (first->kind == DrawKind::Image && !first->picture &&
                                          first->imageType != ImageType::Filled));
  if (!plain) {
    SDL_RenderClear(renderer_);
    return 0;
  }
  Rect area = first->rect;
  if (first->clipped) {
    const float left = std::max(area.x, first->clip.x);
    const float top = std::max(area.y, first->clip.y);
    area = {left, top, std::min(area.Right(), first->clip.Right()) - left,
            std::min(area.Bottom(), first->clip.Bottom()) - top};
  }
  const Rect out = viewport_.ToOutput(area);
  const int width = static_cast<int>(viewport_.outputSize.x);
  const int height = static_cast<int>(viewport_.outputSize.y);
  // An opaque background over the whole output is the clear itself: a GL clear costs far less
  // than filling a rectangle as large.
  if (out.x <= 0.0f && out.y <= 0.0f && out.Right() >= static_cast<float>(width) &&
      out.Bottom() >= static_cast<float>(height)) {
    const Color fill = first->color;
    SDL_SetRenderDrawColor(renderer_, Channel(fill.r), Channel(fill.g), Channel(fill.b), 255);
    SDL_RenderClear(renderer_);
    return 1;
  }
  // Whole pixels inside the rectangle: those the fill surely paints.
  const int left = std::clamp(static_cast<int>(std::ceil(out.x)), 0, width);
  const int top = std::clamp(static_cast<int>(std::ceil(out.y)), 0, height);
  const int right = std::clamp(static_cast<int>(std::floor(out.Right())), left, width);
  const int bottom = std::clamp(static_cast<int>(std::floor(out.Bottom())), top, height);
  const SDL_Rect bare[4] = {{0, 0, width, top},
                            {0, bottom, width, height - bottom},
                            {0, top, left, bottom - top},
                            {right, top, width - right, bottom - top}};
  for (const SDL_Rect& band : bare)
    if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
  return 0;
}

void SdlDrawer::SetClip(const DrawCommand& command) {
  const Rect canvas{0.0f, 0.0f, viewport_.canvasSize.x, viewport_.canvasSize.y};
  const Rect area = viewport_.ToOutput(command.clipped ? command.clip : canvas);
  SDL_Rect clip = Pixels(area);
  clip_ = ToPixelRect(clip);
  if (measuring_) return;
  if (limit_) {
    const PixelRect limited = clip_.Intersect(*limit_);
    clip = {limited.x, limited.y, limited.width, limited.height};
  }
  SDL_RenderSetClipRect(renderer_, &clip);
}

SdlDrawer::Footprint SdlDrawer::Measure(const DrawCommand& command) {
  Footprint footprint;
  measuring_ = &footprint;
  DrawOne(command);
  measuring_ = nullptr;
  return footprint;
}

void SdlDrawer::FillOutput(const PixelRect& area, Color color) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a));
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  SDL_RenderFillRect(renderer_, &rect);
}

void SdlDrawer::Note(const PixelRect& bounds, bool cutExactly) {
  const PixelRect inside = bounds.Intersect(clip_);
  if (inside.Empty()) return;
  measuring_->bounds = measuring_->bounds.Union(inside);
  measuring_->cutExactly = measuring_->cutExactly && cutExactly;
}

void SdlDrawer::Fill(const SDL_FRect& area) {
  if (measuring_) return Note(Covering(area), true);
  SDL_RenderFillRectF(renderer_, &area);
}

void SdlDrawer::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target) {
  if (!measuring_) {
    SDL_RenderCopy(renderer_, texture, source, &target);
    return;
  }
  int width = source ? source->w : 0;
  int height = source ? source->h : 0;
  if (!source) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  Note(ToPixelRect(target), width == target.w && height == target.h);
}

void SdlDrawer::CopyF(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target) {
  if (!measuring_) {
    SDL_RenderCopyF(renderer_, texture, &source, &target);
    return;
  }
  // The software renderer copies pixel for pixel when the whole-pixel size matches.
  Note(Covering(target),
       source.w == static_cast<int>(target.w) && source.h == static_cast<int>(target.h));
}

void SdlDrawer::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
  if (!measuring_) {
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
    return;
  }
  if (vertices.empty()) return;
  float left = vertices.front().position.x;
  float top = vertices.front().position.y;
  float right = left;
  float bottom = top;
  for (const SDL_Vertex& v : vertices) {
    left = std::min(left, v.position.x);
    top = std::min(top, v.position.y);
    right = std::max(right, v.position.x);
    bottom = std::max(bottom, v.position.y);
  }
  Note(Covering({left, top, right - left, bottom - top}), false);
}

SDL_Texture* SdlDrawer::SolidTexture(std::uint32_t rgb, int width, int height) {
  const auto found = std::find_if(solids_.begin(), solids_.end(),
                                  [rgb](const Solid& solid) { return solid.rgb == rgb; });
  if (found != solids_.end() && found->width >= width && found->height >= height)
    return found->texture;
  // The few colours of dimmers and cards; more are filled as they come.
  if (found == solids_.end() && solids_.size() >= kSolidColours) return nullptr;
  const int w = std::max(width, found != solids_.end() ? found->width : 0);
  const int h = std::max(height, found != solids_.end() ? found->height : 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr,
               SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                          static_cast<Uint8>((rgb >> 8) & 0xFF), static_cast<Uint8>(rgb & 0xFF)));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (found != solids_.end()) {
    SDL_DestroyTexture(found->texture);
    *found = {rgb, texture, w, h};
  } else {
    solids_.push_back({rgb, texture, w, h});
  }
  return texture;
}

void SdlDrawer::DrawSolid(const Rect& rect, Color color) {
  // A large translucent rectangle (a dimmer, a fading card) with SDL's software renderer: a
  // copy of an opaque texture of its colour at the fill's alpha blends some three times
  // faster than the blended fill, for the same pixels give or take a rounding.
  if (software_ && color.a > 0.0f && color.a < 1.0f) {
    const SDL_Rect target = Snapped(rect);
    if (target.w * target.h >= kSolidCopyPixels) {
      const std::uint32_t rgb = (std::uint32_t{Channel(color.r)} << 16) |
                                (std::uint32_t{Channel(color.g)} << 8) | Channel(color.b);
      if (SDL_Texture* solid = SolidTexture(rgb, target.w, std::min(target.h, kSolidBandRows))) {
        SDL_SetTextureAlphaMod(solid, Channel(color.a));
        for (int y = 0; y < target.h; y += kSolidBandRows) {
          const int rows = std::min(kSolidBandRows, target.h - y);
          const SDL_Rect source{0, 0, target.w, rows};
          const SDL_Rect band{target.x, target.y + y, target.w, rows};
          Copy(solid, &source, band);
        }
        return;
      }
    }
  }
  // An opaque rectangle needs no blending; SDL's software renderer fills it many times faster
  // (a full-screen blended fill costs milliseconds there).
  SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                         Channel(color.a));
  Fill(ToSdl(rect));
}

void SdlDrawer::DrawImage(const DrawCommand& command) {
  const Rect rect = viewport_.ToOutput(command.rect);
  SDL_Texture* texture = nullptr;
  if (command.picture && command.imageType == ImageType::Simple) {
    // A large picture drawn at half its size or less is drawn from a copy near that size.
    const SDL_Rect target = Snapped(rect);
    texture = pictures_.ReducedTexture(*command.picture, target.w, target.h);
    if (!texture && software_)
      texture = pictures_.FittedTexture(*command.picture, target.w, target.h);
  }
  if (!texture && command.picture) texture = pictures_.Texture(*command.picture);
  Color color = command.color;

  if (command.imageType == ImageType::Filled && command.fillMethod == FillMethod::Radial) {
    RadialFill(rect, command.fillOrigin, command.fillAmount, command.fillClockwise, triangles_);
    if (triangles_.empty()) return;
    const SDL_Color tint{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(triangles_.size());
    for (const FillVertex& v : triangles_)
      vertices.push_back({{v.position.x, v.position.y}, tint, {v.uv.x, v.uv.y}});
    if (texture) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    Geometry(texture, vertices);
    return;
  }

  Rect area = rect;
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  if (command.imageType == ImageType::Filled) {
    const FillPart part =
        LinearFill(rect, command.fillMethod, command.fillOrigin, command.fillAmount);
    area = part.rect;
    uv = part.uv;
  }
  if (!texture) {
    DrawSolid(area, color);
    return;
  }
  const std::uint32_t tint = (std::uint32_t{Channel(color.r)} << 16) |
                             (std::uint32_t{Channel(color.g)} << 8) | Channel(color.b);
  if (software_ && command.imageType == ImageType::Simple) {
    // A whole picture scaled: a copy made at this size once, then drawn pixel for pixel.
    const SDL_Rect target = Snapped(area);
    int pictureWidth = 0;
    int pictureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &pictureWidth, &pictureHeight);
    if ((target.w != pictureWidth || target.h != pictureHeight) && target.w > 0 && target.h > 0) {
      if (SDL_Texture* scaled =
              pictures_.ScaledTexture(*command.picture, tint, target.w, target.h)) {
        Modulate(scaled, {1.0f, 1.0f, 1.0f, color.a});
        Copy(scaled, nullptr, target);
        return;
      }
    }
  }
  if (color.r < 1.0f || color.g < 1.0f || color.b < 1.0f) {
    if (SDL_Texture* tinted = pictures_.TintedTexture(*command.picture, tint)) {
      texture = tinted;
      color = {1.0f, 1.0f, 1.0f, color.a};
    }
  }
  Modulate(texture, color);
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  const Vec2 size{static_cast<float>(width), static_cast<float>(height)};

  if (command.imageType == ImageType::Sliced) {
    for (const SlicePiece& piece : NineSlice(rect, size, command.border, viewport_.scale)) {
      if (piece.rect.width <= 0.0f || piece.rect.height <= 0.0f || piece.source.width <= 0.0f ||
          piece.source.height <= 0.0f)
        continue;
      const SDL_Rect source = Pixels(piece.source);
      // Whole pixels on shared edges, so neighbouring pieces meet without a seam.
      const SDL_Rect target = Snapped(piece.rect);
      if (target.w <= 0 || target.h <= 0) continue;
      // A piece of one colour is filled: stretching and blending it pixel by pixel is what
      // makes a software-drawn frame of chat bubbles slow.
      if (const auto uniform =
              pictures_.UniformColor(*command.picture, source.x, source.y, source.w, source.h)) {
        const float alpha = static_cast<float>(*uniform >> 24) / 255.0f;
        if (alpha <= 0.0f) continue;
        const Color pixel{static_cast<float>((*uniform >> 16) & 0xFF) / 255.0f,
                          static_cast<float>((*uniform >> 8) & 0xFF) / 255.0f,
                          static_cast<float>(*uniform & 0xFF) / 255.0f, alpha};
        DrawSolid(Rect{static_cast<float>(target.x), static_cast<float>(target.y),
                       static_cast<float>(target.w), static_cast<float>(target.h)},
                  pixel * command.color);
        continue;
      }
      FilterFor(texture, source,
                SDL_FRect{static_cast<float>(target.x), static_cast<float>(target.y),
                          static_cast<float>(target.w), static_cast<float>(target.h)});
      Copy(texture, &source, target);
    }
    return;
  }
  const SDL_Rect source{static_cast<int>(std::lround(uv.x * size.x)),
                        static_cast<int>(std::lround(uv.y * size.y)),
                        static_cast<int>(std::lround(uv.width * size.x)),
                        static_cast<int>(std::lround(uv.height * size.y))};
  if (source.w <= 0 || source.h <= 0) return;
  const SDL_FRect target = ToSdl(area);
  FilterFor(texture, source, target);
  CopyF(texture, source, target);
}

void SdlDrawer::DrawText(const DrawCommand& command) {
  const Text& label = *command.label;
  const TextLayout& layout = label.CurrentLayout();
  const TextTextureCache::Drawn drawn = texts_.Get(label, layout, viewport_.scale);
  if (!drawn.texture) return;
  Modulate(drawn.texture, command.modulate);
  // Aligned by the width the output-sized font gave the lines, and at whole output pixels,
  // which keep glyph edges as the rasteriser made them.
  Rect placed = label.Node().Rect().rect;
  placed.x += command.offset.x;
  placed.y += command.offset.y;
  const Rect area = viewport_.ToOutput(placed);
  const float x = area.x + (area.width - static_cast<float>(drawn.contentWidth)) *
                               AnchorFraction(label.alignment, 0);
  const float y =
      area.y + (area.height - layout.height * viewport_.scale) * AnchorFraction(label.alignment, 1);
  const SDL_Rect target{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                        drawn.width, drawn.height};
  Copy(drawn.texture, nullptr, target);
}

}  // namespace engine
