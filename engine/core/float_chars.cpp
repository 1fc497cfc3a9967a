/*
 * Parses a float or double from a character range that need not end in a null, reporting results
 * as std::from_chars does. FloatFromChars uses the standard library where it reads floats and
 * otherwise falls back to Portable, which FloatFromCharsPortable always runs. Portable first finds
 * where the number ends by its own scan, then hands a copy of just that text to strtof or strtod.
 * On failure the caller's value is left unchanged.
 */
#include "engine/core/float_chars.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

bool IsDigit(char c, bool hex) {
  if (c >= '0' && c <= '9') return true;
  return hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of `word` at `p` in any case, or 0.
std::size_t Word(const char* p, const char* last, const char* word) {
  // `word` must be lower case, since only the input is folded. The end of the range is tested
  // before each read, so a cut-off word gives 0.
  std::size_t n = 0;
  for (; word[n] != '\0'; ++n) {
    if (p + n == last || Lower(p[n]) != word[n]) return 0;
  }
  return n;
}

// Where the number at `p` ends, or `p` when there is none.
const char* NumberEnd(const char* p, const char* last, bool hex) {
  // The longer word comes first; otherwise "infinity" would end after "inf".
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
    // skipDigits stands on the left so that it runs even when digits came before the point. Both
    // "5." and ".5" pass, a lone "." does not.
    digits = skipDigits() || digits;
  }
  if (!digits) return p;
  if (q != last && Lower(*q) == (hex ? 'p' : 'e')) {
    // The exponent counts only if a digit follows: "1e+" ends after the "1". Its digits are
    // decimal in hex too.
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
  // Leading spaces and "+" end up here, though strtod would accept them.
  if (end == start) return {first, std::errc::invalid_argument};
  std::string text = negative ? "-" : "";
  // strtod needs the prefix to read hex: "1.8p1" becomes "0x1.8p1", which is 3.
  if (hex && Word(start, end, "inf") == 0 && Word(start, end, "nan") == 0) text += "0x";
  text.append(start, end);
  // strtof and strtod set errno on a range error but never clear it.
  errno = 0;
  char* stop = nullptr;
  T parsed;
  if constexpr (sizeof(T) == sizeof(float)) {
    parsed = std::strtof(text.c_str(), &stop);
  } else {
    parsed = std::strtod(text.c_str(), &stop);
  }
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

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value,
                                      std::chars_format format) {
  return Library(first, last, value, format);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value,
                                      std::chars_format format) {
  return Library(first, last, value, format);
}

std::from_chars_result FloatFromCharsPortable(const char* first, const char* last, float& value,
                                              std::chars_format format) {
  return Portable(first, last, value, format);
}

std::from_chars_result FloatFromCharsPortable(const char* first, const char* last, double& value,
                                              std::chars_format format) {
  return Portable(first, last, value, format);
}

}  // namespace engine
