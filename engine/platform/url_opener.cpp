#include "engine/platform/url_opener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/log.h"

namespace engine {

namespace {

std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return false;
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
  }
  return true;
}

bool OpenUrl(std::string_view url) {
  const std::string address(url);
  if (!IsWebAddress(address)) {
    Log::Error("Refused to open \"" + address + "\": only http and https addresses are opened.");
    return false;
  }
  if (Opener()) return Opener()(address);
  // SDL starts the desktop's opener (xdg-open on Linux, an intent on Android) with the address
  // as a single argument; no shell sees it.
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("Could not open \"" + address + "\": " + SDL_GetError());
    return false;
  }
  return true;
}

void SetUrlOpenerForTesting(std::function<bool(const std::string&)> opener) {
  Opener() = std::move(opener);
}

}  // namespace engine
