#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text that came from outside the program (a name in a save file, a file name found in a
// folder, an address in a setting) on its way into a log line or to another program.

// One UTF-8 sequence at a byte offset. A malformed, truncated, overlong or surrogate sequence,
// or one past U+10FFFF, is not `valid` and is one byte long, so a scan always moves on.
struct Utf8Sequence {
  char32_t codePoint = 0;
  std::size_t length = 1;
  bool valid = false;
};
Utf8Sequence ReadUtf8Sequence(std::string_view text, std::size_t pos);

// Characters that draw nothing and change how the text around them reads: C0 and C1 controls,
// DEL, the direction marks, embeddings, overrides and isolates (U+202E shows what follows it
// backwards), and the line and paragraph separators.
bool IsHiddenControl(char32_t codePoint);

// Characters that show as nothing, or as a plain space, and so can make a text look like another:
// the whole Unicode format category (soft hyphen U+00AD, zero-width space, joiners, word joiner,
// U+FEFF, the interlinear annotation marks U+FFF9-FFFB, the tag characters U+E0000-E007F, ...),
// every space but the ASCII one (U+00A0, U+3000, ...), the fillers that draw nothing (U+3164 and
// its kin, the blank braille pattern) and the variation selectors. Hidden controls are apart.
bool IsInvisibleCharacter(char32_t codePoint);

// The text as it may stand in a log line: every hidden control and every byte that is not
// valid UTF-8 is written as an escape ("\n", "\t", "\r", "\x1b", "\u202e"), so a name can
// neither forge a line nor hide part of itself. Everything else, letters of any script and
// backslashes included, stays as it is: a name that names nothing reads as it was written.
std::string EscapeForLog(std::string_view text);

// Cuts `text` after its first `limit` characters (UTF-8 sequences; a byte that is not valid
// UTF-8 counts as one), never inside one, so a text from outside takes bounded memory however
// long it was. Returns how many characters it had.
std::size_t CutToCharacters(std::string& text, std::size_t limit);

}  // namespace engine
