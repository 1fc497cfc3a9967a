#pragma once

#include <cstdint>

#include "engine/io/asset_catalogue.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial };

// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial: Bottom, Right,
// Top, Left (the direction of the edge the sweep starts from).
namespace FillOrigin {
inline constexpr int kLeft = 0;
inline constexpr int kRight = 1;
inline constexpr int kBottom = 0;
inline constexpr int kTop = 1;
inline constexpr int kRadialBottom = 0;
inline constexpr int kRadialRight = 1;
inline constexpr int kRadialTop = 2;
inline constexpr int kRadialLeft = 3;
}  // namespace FillOrigin

// Nine-slice borders, in pixels of the picture; drawn at the same size in logical pixels.
struct Border {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  friend bool operator==(const Border&, const Border&) = default;
};

// An image widget: a picture (or, without one, a plain rectangle) tinted by `color`.
class Image : public Graphic {
 public:
  Image() : Graphic(UiKind::Image) {}

  const PictureAsset* picture = nullptr;    // owned by the asset catalogue
  ImageType imageType = ImageType::Simple;  // "type" names the component in scene files
  FillMethod fillMethod = FillMethod::Radial;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1, for ImageType::Filled
  bool fillClockwise = true;
  Border border;                // for ImageType::Sliced
  bool preserveAspect = false;  // Simple and Filled: fit the picture, centred, uncropped
};

}  // namespace engine
