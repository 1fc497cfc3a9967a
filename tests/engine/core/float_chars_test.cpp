#include "engine/core/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <system_error>

namespace engine {
namespace {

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

}  // namespace
}  // namespace engine
