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

std::string CodePointName(char32_t c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char32_t rest = c; rest > 0 || hex.size() < 4; rest >>= 4)
    hex.insert(hex.begin(), kDigits[rest & 0xF]);
  return "U+" + hex;
}

bool IsDirectionControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// What one character of an address is, when it may not be in one.
std::string ForbiddenCharacter(char32_t c) {
  if (c == ' ') return "a space";
  if (c == '"' || c == '\'' || c == '`') return std::string("a quote (") + char(c) + ")";
  if (c == '\\') return "a backslash, which browsers read as a slash";
  if (IsDirectionControl(c))
    return "the direction control " + CodePointName(c) +
           ", which can show the address in another order";
  if (IsHiddenControl(c)) return "the control character " + CodePointName(c);
  if (IsInvisibleCharacter(c))
    return "the invisible character " + CodePointName(c) + ", which can hide what the address says";
  return {};
}

// The escapes of EscapeForLog, and invisible characters written as "\u200b" too, so the
// line shows every character it refused.
std::string EscapeAddress(std::string_view address) {
  const std::string escaped = EscapeForLog(address);
  std::string out;
  for (std::size_t pos = 0; pos < escaped.size();) {
    const Utf8Sequence sequence = ReadUtf8Sequence(escaped, pos);
    if (sequence.valid && IsInvisibleCharacter(sequence.codePoint)) {
      std::string name = CodePointName(sequence.codePoint).substr(2);
      for (char& digit : name) digit = static_cast<char>(std::tolower(digit));
      out += "\\u" + name;
    } else {
      out.append(escaped.substr(pos, sequence.length));
    }
    pos += sequence.length;
  }
  return out;
}

}  // namespace

std::string WhyNotAWebAddress(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return "only http and https addresses are opened";
  }
  // The opener hands the address on as one argument, but a browser's address bar, a log line
  // or a terminal may still show it: nothing in it may hide or reorder what follows.
  for (std::size_t pos = 0; pos < url.size();) {
    const Utf8Sequence sequence = ReadUtf8Sequence(url, pos);
    if (!sequence.valid) return "it holds a byte that is not UTF-8";
    if (std::string what = ForbiddenCharacter(sequence.codePoint); !what.empty())
      return "it holds " + what;
    pos += sequence.length;
  }
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty()) return "it names no host";
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    const std::string_view host = authority.substr(at + 1);
    return "it names a user before the host (\"" + EscapeAddress(authority.substr(0, at + 1)) +
           "\"), so the page would be one of " +
           (host.empty() ? std::string("no host") : "\"" + EscapeAddress(host) + "\"");
  }
  return {};
}

bool IsWebAddress(std::string_view url) {
  return WhyNotAWebAddress(url).empty();
}

bool OpenUrl(std::string_view url) {
  const std::string address(url);
  if (const std::string why = WhyNotAWebAddress(address); !why.empty()) {
    Log::Error("Refused to open \"" + EscapeAddress(address) + "\": " + why + ".");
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
