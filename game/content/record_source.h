#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Where a record came from, for messages that point a designer at a line. Lines count from 1;
// 0 means the file as a whole. Field keys are the field names of the files ("triggersPhoneCall",
// and "choice.nextIndexA" for the answers of a line); only fields written in the file appear.
struct FieldLines {
  std::map<std::string, int, std::less<>> lines;

  bool Has(std::string_view field) const { return lines.find(field) != lines.end(); }
  // The field's line, or `fallback` when the file does not write the field.
  int LineOf(std::string_view field, int fallback) const {
    auto it = lines.find(field);
    return it == lines.end() ? fallback : it->second;
  }
};

// A reference written in a file that leads nowhere: a name that no record has (or one whose file
// could not be read), a label that no message of the dialogue has. The load reports it; tools
// that draw the records draw it as broken rather than as the default it leaves behind.
struct BrokenReference {
  std::string field;  // "messageRequirements", "choice.nextIndexB"
  std::string name;   // as written
};

// A text longer than the limit, cut when it was read.
struct CutText {
  std::string field;           // "messageText", "choice.answerA"
  std::size_t characters = 0;  // as written
};

struct LineSource {
  int line = 0;
  std::string label;  // empty when the line has none
  FieldLines fields;
  std::vector<BrokenReference> broken;
  std::vector<CutText> cut;
};

struct RecordSource {
  std::string file;  // as given to the loader: the file's path, or the key for parsed text
  int line = 0;
  FieldLines fields;
  std::vector<LineSource> lines;  // dialogues only: one per line, in order
  std::vector<BrokenReference> broken;  // the record's own fields (not its lines')
};

}  // namespace game
