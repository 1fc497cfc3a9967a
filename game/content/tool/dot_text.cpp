/*
 * Turns text into quoted labels for DOT and breaks long text into rows. WrapText yields plain
 * rows, which DotRows then escapes and joins, so a row must not be escaped beforehand or its
 * backslashes would double twice. Widths count UTF-8 characters, while cuts are made at byte
 * offsets.
 */
#include "game/content/tool/dot_text.h"

#include <algorithm>

namespace game {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      out += ' ';
    } else {
      out += c;
    }
  }
}

bool IsContinuation(char c) {
  // UTF-8 bytes of the form 10xxxxxx continue a character begun earlier.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters, not bytes: a row of accented text is as wide as one without.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if (!IsContinuation(c)) ++count;
  return count;
}

// The byte length of the first `characters` characters of `text`.
std::size_t BytesOf(std::string_view text, std::size_t characters) {
  std::size_t bytes = 0;
  for (std::size_t seen = 0; bytes < text.size(); ++bytes) {
    // Stops only at a byte that begins a character, so a cut never splits one: 1 character of "éa"
    // is 2 bytes.
    if (!IsContinuation(text[bytes]) && seen++ == characters) break;
  }
  return bytes;
}

}  // namespace

std::string DotQuoted(std::string_view text) {
  std::string quoted = "\"";
  AppendEscaped(quoted, text);
  return quoted + "\"";
}

std::string DotRows(const std::vector<std::string>& rows) {
  std::string quoted = "\"";
  for (const std::string& row : rows) {
    AppendEscaped(quoted, row);
    quoted += "\\l";
  }
  return quoted + "\"";
}

std::vector<std::string> WrapText(std::string_view text, std::size_t width, std::size_t rows) {
  std::vector<std::string> out;
  if (width == 0 || rows == 0) return out;
  std::string row;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    // The 1 is the joining space: at width 10, "hello" leaves 4. std::min keeps a full row, 10 +
    // 1, from wrapping below zero.
    const std::size_t room = row.empty() ? width : width - std::min(width, Characters(row) + 1);
    if (Characters(word) <= room) {
      if (!row.empty()) row += ' ';
      row += word;
      at = end;
      continue;
    }
    if (!row.empty()) {
      // `at` stays put, so the same word is tried again on an empty row.
      out.push_back(std::move(row));
      row.clear();
    } else {  // a word longer than a whole row
      const std::size_t cut = BytesOf(word, width);
      out.emplace_back(word.substr(0, cut));
      at += cut;
    }
    // Both ways here leave text over, so the dots are due; they come on top of `width`.
    if (out.size() == rows) {
      out.back() += "...";
      return out;
    }
  }
  if (!row.empty()) out.push_back(std::move(row));
  return out;
}

}  // namespace game
