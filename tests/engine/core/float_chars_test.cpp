#include "engine/core/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/bit_cast.h"
#include <system_error>

namespace engine {
namespace {

#if defined(__cpp_lib_to_chars)  // a library with floating-point from_chars and to_chars to compare
// The reading that stands in for a missing floating-point from_chars (Android's NDK) must agree
// with the standard library's, which this machine has, on everything the game's readers meet.
template <class T>
void ExpectSameAsTheLibrary(const std::string& text, std::chars_format format) {
  SCOPED_TRACE(text);
  T ours = T(-7);
  T library = T(-7);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const std::from_chars_result a = FloatFromCharsPortable(first, last, ours, format);
  const std::from_chars_result b = std::from_chars(first, last, library, format);
  EXPECT_EQ(a.ptr - first, b.ptr - first);
  EXPECT_EQ(a.ec, b.ec);
  if (std::isnan(library)) {
    EXPECT_TRUE(std::isnan(ours));
  } else {
    EXPECT_EQ(ours, library);
  }
}

TEST(FloatCharsTest, ThePortableReadingAgreesWithTheLibrary) {
  for (const char* text :
       {"0", "1", "-2.5", "0.1", "1e3", "1E-3", "1e", "1e+", "+1", " 1", ".5", "5.", ".", "-",
        "", "abc", "1.2.3", "inf", "-INF", "Infinity", "infinit", "nan", "NaN", "0x1p3",
        "3.4028235e38", "1e400", "-1e400", "123456789012345678901234567890", "1.5 seconds",
        "0.05", "1/60"}) {
    ExpectSameAsTheLibrary<double>(text, std::chars_format::general);
    ExpectSameAsTheLibrary<float>(text, std::chars_format::general);
  }
  // The preference file's floats: hexadecimal digits, exactly, with no "0x".
  for (const char* text : {"1.8p1", "1p-2", "a.bp3", "1.fffffep127", "1p200", "0", "g", "1p",
                           "-1.8p1", "inf"}) {
    ExpectSameAsTheLibrary<float>(text, std::chars_format::hex);
    ExpectSameAsTheLibrary<double>(text, std::chars_format::hex);
  }
}

// The writing that stands in for a missing floating-point to_chars (the browser build's libc++)
// must give the hexadecimal form digit for digit, since the preference file stores it, and a
// decimal form that reads back as the same float.
TEST(FloatCharsTest, ThePortableWritingAgreesWithTheLibrary) {
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -2.5f, 0.1f, 3.0f, 1e-5f, 100000.0f, 0.75f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(), 1e-40f, -3e-39f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
  for (std::uint32_t bits = 1; bits < 0xff000000u; bits = bits * 3u + 17u)
    values.push_back(BitCast<float>(bits));
  for (const float value : values) {
    SCOPED_TRACE(value);
    char ours[64];
    char library[64];
    const auto a = FloatToCharsPortable(std::begin(ours), std::end(ours), value,
                                        std::chars_format::hex);
    const auto b = std::to_chars(std::begin(library), std::end(library), value,
                                 std::chars_format::hex);
    EXPECT_EQ(std::string(ours, a.ptr), std::string(library, b.ptr));
    if (std::isfinite(value)) {
      const auto c = FloatToCharsPortable(std::begin(ours), std::end(ours), value);
      EXPECT_EQ(std::strtof(std::string(ours, c.ptr).c_str(), nullptr), value);
    }
  }
}

#endif  // __cpp_lib_to_chars

// What the preference file holds, written the same with the library's to_chars or without it.
TEST(FloatCharsTest, FloatsAreWrittenInTheLibrarysHexadecimalForm) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0p+0"},          {-0.0f, "-0p+0"},        {1.0f, "1p+0"},
      {3.0f, "1.8p+1"},        {0.1f, "1.99999ap-4"},   {-2.5f, "-1.4p+1"},
      {0.75f, "1.8p-1"},       {1e-40f, "0.022d84p-126"},
      {std::numeric_limits<float>::denorm_min(), "0.000002p-126"},
      {std::numeric_limits<float>::max(), "1.fffffep+127"}};
  for (const auto& [value, text] : cases) {
    char buffer[64];
    const auto written =
        FloatToChars(std::begin(buffer), std::end(buffer), value, std::chars_format::hex);
    EXPECT_EQ(std::string(buffer, written.ptr), text) << value;
  }
}

}  // namespace
}  // namespace engine
