#include "engine/render/png_chunks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string Fixture() {
  std::ifstream in(
      std::filesystem::path(UNREAD_FIXTURES_DIR) / "designer/pictures/GalleryImages/RoofParty.png",
      std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Damaged(const std::string& text) {
  return DamagedPngChunk(std::as_bytes(std::span(text.data(), text.size())));
}

TEST(PngChunksTest, FindsAChunkWhoseChecksumDoesNotMatch) {
  const std::string png = Fixture();
  ASSERT_GT(png.size(), 60u);
  EXPECT_EQ(Damaged(png), "");

  // The checksum of the header chunk (bytes 29-32), and a byte of the data of the first IDAT.
  std::string header = png;
  header[29] = static_cast<char>(~header[29]);
  EXPECT_EQ(Damaged(header),
            "the PNG is damaged: its IHDR chunk at byte 8 does not match its "
            "checksum");
  std::string data = png;
  const std::size_t idat = png.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  data[idat + 5] = static_cast<char>(~data[idat + 5]);
  EXPECT_NE(Damaged(data).find("its IDAT chunk at byte " + std::to_string(idat - 4)),
            std::string::npos);

  // Not for this check: what is not a PNG, and a file cut inside a chunk (the header check
  // says that one).
  const std::vector<std::string> leftAlone = {"", "not a picture", "\xFF\xD8\xFF\xE0 jpeg",
                                              png.substr(0, idat + 10)};
  for (const std::string& text : leftAlone) EXPECT_EQ(Damaged(text), "") << text.size();
}

}  // namespace
}  // namespace engine
