// A picture's size from its header, as the bundled pictures have them and as a damaged or
// foreign file does not.

#include "engine/io/picture_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(PictureSize, TheBundledPicturesOfBothFormatsAreRead) {
  const AssetCatalogue catalogue = AssetCatalogue::Scan(UNREAD_SOURCE_DIR "/assets");
  struct Case {
    const char* key;
    int width;
    int height;
  };
  for (const Case& c :
       {Case{"Chat/DevicePolicy", 720, 840}, Case{"GalleryImages/Office", 720, 1280}}) {
    const PictureAsset* picture = catalogue.FindPicture(c.key);
    ASSERT_NE(picture, nullptr) << c.key;
    const std::optional<PictureDimensions> size = ReadPictureSize(*picture);
    ASSERT_TRUE(size.has_value()) << c.key;
    EXPECT_EQ(size->width, c.width) << c.key;
    EXPECT_EQ(size->height, c.height) << c.key;
  }
  // Every bundled picture, PNG and JPEG, has a readable size.
  for (const PictureAsset* picture : catalogue.PicturesUnder("GalleryImages"))
    EXPECT_TRUE(ReadPictureSize(*picture).has_value()) << picture->key;
}

TEST(PictureSize, HeadersAreReadAndDamagedOnesRefused) {
  const std::string png = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,    13,
                                 'I',  'H', 'D', 'R', 0,    0,    0x02, 0xD0, 0, 0, 0x05, 0x00});
  // Start of image, an APP0 segment of 4 bytes, then a baseline start of frame.
  const std::string jpeg =
      Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 17, 8, 0x01, 0xA4, 0x01, 0x68});
  struct Case {
    std::string bytes;
    std::optional<int> width;
    int height;
  };
  const std::vector<Case> cases = {
      {png, 720, 1280},
      {jpeg, 360, 420},
      {png.substr(0, 20), std::nullopt, 0},                      // cut short
      {jpeg.substr(0, 12), std::nullopt, 0},                     // cut inside the frame
      {Bytes({0xFF, 0xD8, 0xFF, 0xD9}), std::nullopt, 0},        // ends without a frame
      {Bytes({0xFF, 0xD8, 0x00, 0x00, 0, 0}), std::nullopt, 0},  // not a marker
      {"GIF89a......", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    const std::optional<PictureDimensions> size = PictureSizeFromHeader(c.bytes);
    ASSERT_EQ(size.has_value(), c.width.has_value()) << c.bytes.size();
    if (size) {
      EXPECT_EQ(size->width, *c.width);
      EXPECT_EQ(size->height, c.height);
    }
  }
  std::string zero = png;
  zero[19] = 0;
  zero[18] = 0;
  EXPECT_FALSE(PictureSizeFromHeader(zero).has_value()) << "a picture of no width";
}

}  // namespace
}  // namespace engine
