#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The lines of a text, for pointing at a place in it the way an editor does.
class TextLines {
 public:
  explicit TextLines(std::string_view text);

  std::size_t Count() const { return lines_.size(); }
  // Line `number` (from 1) without its line break; empty past the end.
  std::string_view Line(int number) const;
  // The column (from 1) that an editor shows for the byte at `byteOffset` (from 0) of line
  // `number`: characters, not bytes, are counted, so an accented letter before it counts once.
  int Column(int number, std::size_t byteOffset) const;

 private:
  std::vector<std::string_view> lines_;
};

// Where a YAML text goes wrong, and why, in the words of whoever wrote it.
struct YamlDiagnosis {
  int line = 0;    // from 1
  int column = 0;  // from 1, as TextLines counts
  std::string message;
};

// Explains what the YAML reader could not read, given its own complaint ("illegal map value")
// and where it stopped (`line` from 1, `byteColumn` from 0). The reader names a symptom, often
// the same one for different slips, and often a line after the slip; this looks at the text
// there and before it for the slips people make (a tab in the indentation, an unquoted ': ',
// an indentation that matches no line above, a quote inside quotes, a bracket never closed, a
// text starting with a character YAML reserves), and says where the slip is, what it is and
// how to mend it. What it cannot tell is said with the reader's own words and the usual causes.
YamlDiagnosis DiagnoseYaml(std::string_view text, int line, int byteColumn,
                           std::string_view readerMessage);

}  // namespace engine
