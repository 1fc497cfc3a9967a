/*
 * Turns floating-point numbers into text and back, through std::from_chars and std::to_chars where
 * the library defines __cpp_lib_to_chars, and through the code here elsewhere. The portable reader
 * first finds where the number ends, then gives strtof or strtod a terminated copy of just that
 * part, because the input range need not end in a null. The portable writers build the whole text
 * first and copy it out only if it fits.
 */
#include "engine/core/float_chars.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/bit_cast.h"

namespace engine {

namespace {

bool IsDigit(char c, bool hex) {
  if (c >= '0' && c <= '9') return true;
  return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length of `word` at `p` in any case, or 0.
std::size_t Word(const char* p, const char* last, const char* word) {
  std::size_t n = 0;
  for (; word[n] != '\0'; ++n) {
    // The end is tested before the character is read, so a range that stops inside the word, such
    // as "in" for "inf", gives 0 without reading past it.
    if (p + n == last || Lower(p[n]) != word[n]) return 0;
  }
  return n;
}

// Where the number at `p` ends, or `p` when there is none.
const char* NumberEnd(const char* p, const char* last, bool hex) {
  // "infinity" has to be tried before "inf", which would also match it and end the number after
  // three characters instead of eight.
  for (const char* word : {"infinity", "inf", "nan"}) {
    if (const std::size_t n = Word(p, last, word)) return p + n;
  }
  const char* q = p;
  const auto skipDigits = [&] {
    const char* from = q;
    while (q != last && IsDigit(*q, hex)) ++q;
    return q != from;
  };
  bool digits = skipDigits();
  if (q != last && *q == '.') {
    ++q;
    // skipDigits() stands first so that it runs even when whole digits were found; the other way
    // round, "12.5" would end at the point. Digits on either side are enough: "5." and ".5" are
    // numbers, "." is not.
    digits = skipDigits() || digits;
  }
  if (!digits) return p;
  // An exponent belongs to the number only if it has a digit: "1e+" ends after the "1". In
  // hexadecimal 'e' is itself a digit, hence 'p', and the exponent's own digits are decimal in
  // both forms.
  if (q != last && Lower(*q) == (hex ? 'p' : 'e')) {
    const char* e = q + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    if (e != last && IsDigit(*e, false)) {
      while (e != last && IsDigit(*e, false)) ++e;
      q = e;
    }
  }
  return q;
}

template <class T>
std::from_chars_result Portable(const char* first, const char* last, T& value,
                                std::chars_format format) {
  const bool hex = format == std::chars_format::hex;
  const bool negative = first != last && *first == '-';
  const char* start = negative ? first + 1 : first;
  const char* end = NumberEnd(start, last, hex);
  if (end == start) return {first, std::errc::invalid_argument};
  std::string text = negative ? "-" : "";
  // strtof and strtod read hexadecimal only after "0x", so "1.8p+1" is passed on as "0x1.8p+1",
  // which is 3. The words must stay bare, since "0xinf" would be read as 0 and stop at the 'x'.
  if (hex && Word(start, end, "inf") == 0 && Word(start, end, "nan") == 0) text += "0x";
  text.append(start, end);
  // The conversion sets errno on a range error but does not clear it on success, so an old ERANGE
  // would be taken for this number's.
  errno = 0;
  char* stop = nullptr;
  T parsed;
  // A float is read by strtof directly, because going through double would round twice.
  if constexpr (sizeof(T) == sizeof(float)) {
    parsed = std::strtof(text.c_str(), &stop);
  } else {
    parsed = std::strtod(text.c_str(), &stop);
  }
  // The conversion must use up all the text that NumberEnd accepted. It stops early, for instance,
  // under a locale whose decimal point is not '.'.
  if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

template <class T>
std::from_chars_result Library(const char* first, const char* last, T& value,
                               std::chars_format format) {
#if defined(__cpp_lib_to_chars)  // defined by a library whose from_chars reads floats too
  return std::from_chars(first, last, value, format);
#else
  return Portable(first, last, value, format);
#endif
}

}  // namespace

template <FloatValue T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value,
                                      std::chars_format format) {
  return Library(first, last, value, format);
}

template <FloatValue T>
std::from_chars_result FloatFromCharsPortable(const char* first, const char* last, T& value,
                                              std::chars_format format) {
  return Portable(first, last, value, format);
}

// The header only declares the templates, so these instantiations are what callers link against.
template std::from_chars_result FloatFromChars(const char*, const char*, float&, std::chars_format);
template std::from_chars_result FloatFromChars(const char*, const char*, double&,
                                               std::chars_format);
template std::from_chars_result FloatFromCharsPortable(const char*, const char*, float&,
                                                       std::chars_format);
template std::from_chars_result FloatFromCharsPortable(const char*, const char*, double&,
                                                       std::chars_format);

namespace {

std::to_chars_result Written(char* first, char* last, const std::string& text) {
  // Text that does not fit leaves the buffer unwritten, and text that does gets no terminating
  // null.
  if (text.size() > static_cast<std::size_t>(last - first))
    return {last, std::errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), std::errc()};
}

// The library's hexadecimal form of a float: "1.<digits>p<exponent>" (or "0.<digits>p-126" for
// a subnormal), the 23 stored bits as six hexadecimal digits with the trailing zeros dropped.
std::string HexText(float value) {
  const auto bits = BitCast<std::uint32_t>(value);
  std::string text = (bits >> 31) != 0 ? "-" : "";
  const std::uint32_t exponent = (bits >> 23) & 0xffu;
  const std::uint32_t fraction = bits & 0x7fffffu;
  if (exponent == 0xffu) return text + (fraction != 0 ? "nan" : "inf");
  if (exponent == 0 && fraction == 0) return text + "0p+0";
  text += exponent == 0 ? '0' : '1';
  // For 3 the fraction is 0x400000, which becomes 0x800000; dropping five zero digits leaves 8
  // with a count of 1, so the text is "1.8p+1".
  std::uint32_t digits = fraction << 1;  // 24 bits: six whole hexadecimal digits
  int count = 6;
  while (count > 0 && (digits & 0xfu) == 0) {
    digits >>= 4;
    --count;
  }
  if (count > 0) {
    text += '.';
    // The count, not the value, decides how many digits are written, which keeps leading zeros:
    // 1.03125 leaves 0x08 with a count of 2 and gives "1.08p+0".
    for (int i = count - 1; i >= 0; --i) text += "0123456789abcdef"[(digits >> (4 * i)) & 0xfu];
  }
  // The stored exponent is biased by 127. Subnormals store 0 but share the power of the smallest
  // normal numbers, -126.
  const int power = exponent == 0 ? -126 : static_cast<int>(exponent) - 127;
  return text + 'p' + (power < 0 ? "-" : "+") + std::to_string(power < 0 ? -power : power);
}

std::string ShortestText(float value) {
  // NaN equals nothing, itself included, so the read-back test below could not recognise it, and
  // its sign has to come from the sign bit.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[32];
  for (int precision = 1;; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    // Nine significant digits identify any float, so the loop ends there at the latest. 0.1f
    // already reads back from one digit, while 16777216 needs all eight of its digits.
    if (precision >= 9 || std::strtof(buffer, nullptr) == value) return buffer;
  }
}

}  // namespace

std::to_chars_result FloatToCharsPortable(char* first, char* last, float value) {
  return Written(first, last, ShortestText(value));
}

std::to_chars_result FloatToCharsPortable(char* first, char* last, float value,
                                          std::chars_format format) {
  if (format == std::chars_format::hex) return Written(first, last, HexText(value));
  return FloatToCharsPortable(first, last, value);
}

std::to_chars_result FloatToChars(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value);
#else
  return FloatToCharsPortable(first, last, value);
#endif
}

std::to_chars_result FloatToChars(char* first, char* last, float value, std::chars_format format) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, format);
#else
  return FloatToCharsPortable(first, last, value, format);
#endif
}

}  // namespace engine
