#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Whether `url` is an absolute http or https address with a host and nothing that could be
// taken for a second argument or a control sequence (spaces, control characters, quotes).
bool IsWebAddress(std::string_view url);

// Opens a web page in the system browser. Anything but an http or https address is logged as
// an error and refused. The address is handed to the system's opener as one argument, never
// through a shell. Returns whether the request was handed on.
bool OpenUrl(std::string_view url);

// Headless runs and tests replace the system's opener; pass nothing to restore it.
void SetUrlOpenerForTesting(std::function<bool(const std::string&)> opener);

}  // namespace engine
