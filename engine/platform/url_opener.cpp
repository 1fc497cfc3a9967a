#include "engine/platform/url_opener.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/outside_text.h"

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
  // The opener hands the address on as one argument, but a browser's address bar, a log line
  // or a terminal may still show it: nothing in it may hide or reorder what follows.
  for (std::size_t pos = 0; pos < url.size();) {
    const Utf8Sequence sequence = ReadUtf8Sequence(url, pos);
    if (!sequence.valid || IsHiddenControl(sequence.codePoint)) return false;
    const char32_t c = sequence.codePoint;
    if (c == ' ' || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    pos += sequence.length;
  }
  return true;
}

bool OpenUrl(std::string_view url) {
  const std::string address(url);
  if (!IsWebAddress(address)) {
    Log::Error("Refused to open \"" + EscapeForLog(address) +
               "\": only http and https addresses are opened.");
    return false;
  }
  if (Opener()) return Opener()(address);
  // SDL starts the desktop's opener (xdg-open on Linux, an intent on Android) with the address
  // as a single argument; no shell sees it.
  if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Error("Could not open \"" + EscapeForLog(address) + "\": " + SDL_GetError());
    return false;
  }
  return true;
}

void SetUrlOpenerForTesting(std::function<bool(const std::string&)> opener) {
  Opener() = std::move(opener);
}

}  // namespace engine
