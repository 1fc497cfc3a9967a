#pragma once

#include <charconv>
#include <concepts>

namespace engine {

// The two kinds read and written here; both are built in float_chars.cpp.
template <class T>
concept FloatValue = std::same_as<T, float> || std::same_as<T, double>;

// std::from_chars for float and double, also where the standard library has it for whole
// numbers only (the libc++ of Android's NDK). The same contract: no leading whitespace or '+';
// "inf", "infinity" and "nan" in any case; chars_format::hex reads hexadecimal digits with no
// "0x"; `ptr` ends the longest number at the start; result_out_of_range, the value untouched,
// when it does not fit. Only the general and hex formats are needed, and given.
template <FloatValue T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value,
                                      std::chars_format format = std::chars_format::general);

// The reading FloatFromChars falls back on: the number's extent is found here and its value
// left to strtod (whose decimal point is the C locale's; the game never changes LC_NUMERIC).
// Public so that it is compared with std::from_chars where that exists.
template <FloatValue T>
std::from_chars_result FloatFromCharsPortable(const char* first, const char* last, T& value,
                                              std::chars_format format);

// std::to_chars for a float, also where the standard library has no floating to_chars (the
// browser build's libc++ 13). Without a format: the shortest text that reads back as the same
// float (where the library lacks it: the shortest "%g" form that does). With chars_format::hex:
// the library's hexadecimal form, digit for digit ("1.8p+1" for 3, no "0x", trailing zeros
// dropped, subnormals as "0.xxxxxxp-126"), which the preference file stores.
std::to_chars_result FloatToChars(char* first, char* last, float value);
std::to_chars_result FloatToChars(char* first, char* last, float value, std::chars_format format);

// The writing FloatToChars falls back on; public so that it is compared with std::to_chars
// where that exists.
std::to_chars_result FloatToCharsPortable(char* first, char* last, float value);
std::to_chars_result FloatToCharsPortable(char* first, char* last, float value,
                                          std::chars_format format);

}  // namespace engine
