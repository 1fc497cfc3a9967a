#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Why `url` is not opened, in words for a log line ("it holds the invisible character U+200B,
// which can hide what the address says"), or empty when it is an absolute http or https
// address with a host, no user or password before the host ("https://bank.example@evil.example/"
// is a page of evil.example) and nothing that could be taken for a second argument, forge a
// line or make the address look like another: no spaces, quotes or backslashes, no control,
// direction, invisible or format character (engine::IsHiddenControl, IsInvisibleCharacter), no
// byte that is not UTF-8.
std::string WhyNotAWebAddress(std::string_view url);
bool IsWebAddress(std::string_view url);

// Opens a web page in the system browser. Anything but such an address is logged as an error
// that says what was refused, and refused. The address is handed to the system's opener as one argument, never
// through a shell. Returns whether the request was handed on.
bool OpenUrl(std::string_view url);

// Headless runs and tests replace the system's opener; pass nothing to restore it.
void SetUrlOpenerForTesting(std::function<bool(const std::string&)> opener);

}  // namespace engine
