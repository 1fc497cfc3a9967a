/*
 * Checks what the header reader reports for PNG, JPEG and BMP files built in memory: a width and
 * height, or a refusal with its reason. Read turns a string into the byte span that
 * ReadPictureHeader takes. One test runs a table of whole, oversized and broken files through it,
 * the other cuts a good file of each kind at every length.
 */
#include "engine/render/picture_header.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "tests/fixtures/pictures/picture_bytes.h"

namespace engine {
namespace {

PictureHeader Read(const std::string& bytes) {
  return ReadPictureHeader(std::as_bytes(std::span(bytes)));
}

// A 4000 x 4000 RGBA picture is within the limits, and a file that stops early would make the
// decoder allocate its 64 MB for nothing.
std::string CutLargePng() {
  std::string out = fixtures::PngHead(4000, 4000);
  // A row of 4000 RGBA pixels takes a filter byte and 16000 bytes of samples, so these 16004 bytes
  // fill one row of the 4000 and little more.
  std::string idat = fixtures::StoredZlib(std::string(4001 * 4, '\0'));
  fixtures::PutPngChunk(out, "IDAT", idat);
  return out;  // no IEND: the rest is missing
}

// IEND is present here, so the refusal has to come from the amount of image data: deflate grows a
// byte to about 1032 at most, and 100 bytes can never become 64 MB.
std::string PngWithTooLittleData() {
  std::string out = fixtures::PngHead(4000, 4000);
  fixtures::PutPngChunk(out, "IDAT", std::string(100, '\0'));
  fixtures::PutPngChunk(out, "IEND", "");
  return out;
}

struct Case {
  const char* what;
  std::string bytes;
  std::string refusal;  // a part of the error; empty when accepted
  // Compared only when the refusal is empty, so the zeros in the refused rows say nothing about
  // the header.
  std::int64_t width = 0;
  std::int64_t height = 0;
};

TEST(PictureHeader, SizesAreReadAndLimitedBeforeDecoding) {
  const std::string huge = fixtures::PngHead(30000, 30000) + std::string(2048, 'x');
  const std::vector<Case> cases = {
      {"largest side, PNG", fixtures::GreyPng(4096, 1), "", 4096, 1},
      {"largest side upright, PNG", fixtures::GreyPng(1, 4096), "", 1, 4096},
      {"one past the side", fixtures::GreyPng(4097, 1), "4097 x 1 pixels", 0, 0},
      {"30000 x 30000 cut to 2 KB", huge, "30000 x 30000 pixels", 0, 0},
      {"4000 x 4000 cut before IEND", CutLargePng(), "ends before", 0, 0},
      {"image data too small for the rows", PngWithTooLittleData(), "too few", 0, 0},
      {"no size", fixtures::GreyPng(0, 3), "no size", 0, 0},
      {"colour type PNG lacks", fixtures::PngHead(4, 4, 5) + std::string(40, '\0'), "colour type",
       0, 0},
      {"JPEG", fixtures::JpegShape(640, 360), "", 640, 360},
      {"JPEG too large", fixtures::JpegShape(30000, 30000), "30000 x 30000 pixels", 0, 0},
      {"JPEG without its end", fixtures::JpegShape(640, 360, false), "ends before", 0, 0},
      {"JPEG height given later", fixtures::JpegShape(640, 0), "DNL", 0, 0},
      {"BMP", fixtures::Bmp(20, 10, 10), "", 20, 10},
      {"BMP rows top to bottom", fixtures::Bmp(20, 10, -10), "", 20, 10},
      {"BMP claiming more rows than it has", fixtures::Bmp(4000, 2, 4000), "ends before", 0, 0},
      {"BMP too large", fixtures::Bmp(5000, 1, 5000), "5000 x 5000 pixels", 0, 0},
      {"GIF", "GIF89a\x01\x00\x01\x00", "not a PNG, JPEG or BMP", 0, 0},
      {"nothing", "", "not a PNG, JPEG or BMP", 0, 0},
  };
  for (const Case& c : cases) {
    const PictureHeader header = Read(c.bytes);
    if (c.refusal.empty()) {
      EXPECT_TRUE(header.ok) << c.what << ": " << header.error;
      EXPECT_EQ(header.width, c.width) << c.what;
      EXPECT_EQ(header.height, c.height) << c.what;
    } else {
      EXPECT_FALSE(header.ok) << c.what;
      EXPECT_NE(header.error.find(c.refusal), std::string::npos) << c.what << ": " << header.error;
    }
  }
}

// Whatever byte a file is cut after, it is refused, and nothing is read past what is there
// (the address sanitizer build checks that).
TEST(PictureHeader, AFileCutAnywhereIsRefused) {
  for (const std::string& whole :
       {fixtures::GreyPng(7, 5), fixtures::JpegShape(7, 5), fixtures::Bmp(7, 5, 5)}) {
    // Without this, a fixture that is refused even when whole would pass every cut below.
    ASSERT_TRUE(Read(whole).ok);
    for (std::size_t length = 0; length < whole.size(); ++length) {
      // A copy of exactly the cut length, so that the address sanitizer sees a read past the cut;
      // a span into the whole file would hide it.
      const std::vector<std::byte> cut(reinterpret_cast<const std::byte*>(whole.data()),
                                       reinterpret_cast<const std::byte*>(whole.data()) + length);
      EXPECT_FALSE(ReadPictureHeader(cut).ok) << "cut to " << length << " of " << whole.size();
    }
  }
}

}  // namespace
}  // namespace engine
