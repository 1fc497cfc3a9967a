#include "engine/data/yaml_diagnosis.h"

#include <algorithm>
#include <optional>

namespace engine {

TextLines::TextLines(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines_.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::string_view TextLines::Line(int number) const {
  if (number < 1 || static_cast<std::size_t>(number) > lines_.size()) return {};
  return lines_[static_cast<std::size_t>(number - 1)];
}

int TextLines::Column(int number, std::size_t byteOffset) const {
  const std::string_view line = Line(number);
  int column = 1;
  for (std::size_t i = 0; i < byteOffset && i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
  }
  // Past the end of the line (the reader stops there at times), one column a byte.
  if (byteOffset > line.size()) column += static_cast<int>(byteOffset - line.size());
  return column;
}

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// What a line looks like to someone reading YAML by eye: its indentation, its "- " entries, and
// the field it names with the value after it.
struct LineShape {
  bool content = false;  // not blank and not only a comment
  std::size_t indent = 0;
  std::size_t tabAt = kNone;    // a tab among the leading blanks
  std::size_t dashAt = kNone;   // the first '-' of "- " entries it starts with
  std::size_t bodyAt = 0;       // where the text after the entries' dashes starts
  std::size_t colonAt = kNone;  // the ':' after a field name
  std::size_t valueAt = kNone;  // the value after it on the same line

  bool HasKey() const { return colonAt != kNone; }
  bool HasDash() const { return dashAt != kNone; }
  // A field with nothing after it: what belongs to it follows on the lines below.
  bool OpensBlock() const { return HasKey() && valueAt == kNone; }
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Calls `visit(i)` for each byte of line[from, end) outside quotes, until it returns false. A
// quote starts a quoted text only where YAML would start one: at the start, or after a blank,
// '[', '{' or ','; an apostrophe inside a word ("it's") is a letter.
template <class Visit>
void ForEachOutsideQuotes(std::string_view line, std::size_t from, std::size_t end, Visit visit) {
  char quote = 0;
  for (std::size_t i = from; i < end; ++i) {
    const char c = line[i];
    if (quote) {
      if (c == '\\' && quote == '"') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if ((c == '"' || c == '\'') &&
               (i == from || IsBlank(line[i - 1]) || line[i - 1] == '[' || line[i - 1] == '{' ||
                line[i - 1] == ',')) {
      quote = c;
    } else if (!visit(i)) {
      return;
    }
  }
}

// The end of the line's text before a comment (" #", or '#' at its start), outside quotes.
std::size_t CommentAt(std::string_view line, std::size_t from) {
  std::size_t comment = line.size();
  ForEachOutsideQuotes(line, from, line.size(), [&](std::size_t i) {
    if (line[i] != '#' || (i > 0 && !IsBlank(line[i - 1]))) return true;
    comment = i;
    return false;
  });
  return comment;
}

// The ": " (or a ':' ending the text) in line[from, end), or kNone.
std::size_t ColonAt(std::string_view line, std::size_t from, std::size_t end) {
  for (std::size_t i = from; i < end; ++i) {
    if (line[i] == ':' && (i + 1 == end || IsBlank(line[i + 1]))) return i;
  }
  return kNone;
}

std::size_t FirstNonBlank(std::string_view line, std::size_t from, std::size_t end) {
  while (from < end && IsBlank(line[from])) ++from;
  return from < end ? from : kNone;
}

LineShape ShapeOf(std::string_view line) {
  LineShape shape;
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) {
    if (line[at] == '\t' && shape.tabAt == kNone) shape.tabAt = at;
    ++at;
  }
  shape.indent = at;
  if (at == line.size() || line[at] == '#') return shape;
  shape.content = true;
  const std::size_t end = CommentAt(line, at);
  while (at < end && line[at] == '-' && (at + 1 == end || IsBlank(line[at + 1]))) {
    if (shape.dashAt == kNone) shape.dashAt = at;
    at = FirstNonBlank(line, at + 1, end);
    if (at == kNone) {
      at = end;
      break;
    }
  }
  shape.bodyAt = at;
  if (at < end && line[at] != '"' && line[at] != '\'' && line[at] != '[' && line[at] != '{') {
    shape.colonAt = ColonAt(line, at, end);
    if (shape.HasKey()) shape.valueAt = FirstNonBlank(line, shape.colonAt + 1, end);
  }
  return shape;
}

std::string Spaces(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " space" : " spaces");
}

// A text as it would be written in double quotes.
std::string DoubleQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// One level of the blocks open at a line: the column its lines start at, and whether they are
// "- " entries or fields.
struct Level {
  std::size_t indent;
  bool entries;
};

class Diagnoser {
 public:
  Diagnoser(std::string_view text, int line, int byteColumn, std::string_view reader)
      : lines_(text), reader_(reader) {
    const int count = static_cast<int>(lines_.Count());
    line_ = std::clamp(line, 1, std::max(count, 1));
    byteColumn_ = line == line_ ? static_cast<std::size_t>(std::max(byteColumn, 0)) : 0;
    // The reader may stop on a blank line or a comment after the slip.
    while (line_ > 1 && !ShapeOf(lines_.Line(line_)).content) {
      --line_;
      byteColumn_ = lines_.Line(line_).size();
    }
  }

  YamlDiagnosis Run() {
    for (auto step : {&Diagnoser::Tab, &Diagnoser::Quotes, &Diagnoser::Escape, &Diagnoser::Colon,
                      &Diagnoser::Brackets, &Diagnoser::ReservedStart, &Diagnoser::MissingColon,
                      &Diagnoser::Indentation}) {
      if (std::optional<YamlDiagnosis> found = (this->*step)()) return *found;
    }
    return At(line_, byteColumn_,
              "YAML cannot read this (" + std::string(reader_) +
                  "): compare this line's indentation with the line above, and put in quotes a "
                  "text with ': ' or ' #' in it, or one that starts with a special character");
  }

 private:
  YamlDiagnosis At(int line, std::size_t byte, std::string message) const {
    return {line, lines_.Column(line, byte), std::move(message)};
  }

  std::string_view Text() const { return lines_.Line(line_); }
  LineShape Shape() const { return ShapeOf(Text()); }
  // Where the value of the reader's line starts: after its field, or after its entries' dashes
  // when it has no field; kNone when there is nothing there.
  std::size_t ValueStart() const {
    const LineShape shape = Shape();
    const std::size_t start = shape.HasKey() ? shape.valueAt : shape.bodyAt;
    return start < Text().size() ? start : kNone;
  }

  // The nearest line above the reader's with something on it.
  int Above() const {
    for (int line = line_ - 1; line >= 1; --line) {
      if (ShapeOf(lines_.Line(line)).content) return line;
    }
    return 0;
  }

  std::optional<YamlDiagnosis> Tab() const {
    for (int line = 1; line <= line_; ++line) {
      const LineShape shape = ShapeOf(lines_.Line(line));
      if (shape.content && shape.tabAt != kNone) {
        return At(line, shape.tabAt,
                  "a tab indents this line, and YAML indents with spaces only: replace the tab "
                  "with spaces");
      }
    }
    return std::nullopt;
  }

  // A value in quotes that has more after its closing quote, or that never closes.
  std::optional<YamlDiagnosis> Quotes() const {
    const std::string_view text = Text();
    const std::size_t start = ValueStart();
    if (start == kNone) return std::nullopt;
    const char quote = text[start];
    if (quote != '"' && quote != '\'') return std::nullopt;
    std::size_t close = kNone;
    for (std::size_t i = start + 1; i < text.size(); ++i) {
      if (quote == '"' && text[i] == '\\') {
        ++i;
      } else if (text[i] == quote) {
        if (quote == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
          ++i;  // '' is a quote inside single quotes
          continue;
        }
        close = i;
        break;
      }
    }
    if (close == kNone) {
      if (reader_.find("EOF") == std::string_view::npos) return std::nullopt;
      return At(line_, start,
                "this text in quotes has no closing quote: end it with the same quote mark");
    }
    const std::size_t after = FirstNonBlank(text, close + 1, text.size());
    if (after == kNone || text[after] == '#' || text[after] == ',' || text[after] == ']' ||
        text[after] == '}' || text[after] == ':') {
      return std::nullopt;
    }
    return At(line_, close,
              quote == '"'
                  ? "a '\"' inside a text in double quotes ends the text early: write \\\" for a "
                    "quote inside it, or put the whole text in single quotes"
                  : "a ''' inside a text in single quotes ends the text early: write '' for a "
                    "quote inside it, or put the whole text in double quotes");
  }

  std::optional<YamlDiagnosis> Escape() const {
    if (!reader_.starts_with("unknown escape character")) return std::nullopt;
    const std::string_view text = Text();
    if (text.empty()) return std::nullopt;
    std::size_t at = std::min(byteColumn_, text.size() - 1);
    while (at > 0 && text[at] != '\\') --at;
    const std::string escape(text.substr(at, 2));
    return At(line_, at,
              "'" + escape +
                  "' is no escape: in double quotes a backslash starts one, such as \\n or \\\"; "
                  "write \\\\ for a backslash, or put the text in single quotes");
  }

  // A plain value with ": " in it, which YAML takes for a field inside the value.
  std::optional<YamlDiagnosis> Colon() const {
    const std::string_view text = Text();
    const LineShape shape = Shape();
    if (!shape.HasKey() || shape.valueAt == kNone) return std::nullopt;
    const char first = text[shape.valueAt];
    if (std::string_view("\"'[{|>&*!").find(first) != std::string_view::npos) return std::nullopt;
    const std::size_t end = CommentAt(text, shape.valueAt);
    const std::size_t colon = ColonAt(text, shape.valueAt, end);
    if (colon == kNone) return std::nullopt;
    const std::string key(text.substr(shape.bodyAt, shape.colonAt - shape.bodyAt));
    const std::string value = Trimmed(text.substr(shape.valueAt, end - shape.valueAt));
    return At(line_, colon,
              "a text with a colon in it must be in quotes, or YAML reads the ': ' as the start "
              "of a field: write " +
                  key + ": " + DoubleQuoted(value));
  }

  // A '[' or '{' never closed, or a ']' or '}' closing nothing.
  std::optional<YamlDiagnosis> Brackets() const {
    if (reader_ == "illegal flow end") {
      const std::size_t at = std::min(byteColumn_, Text().size());
      const char closer = at < Text().size() ? Text()[at] : ']';
      return At(line_, at,
                "this '" + std::string(1, closer) +
                    "' closes nothing: remove it, or put the text in quotes");
    }
    if (reader_.find("flow not found") == std::string_view::npos) return std::nullopt;
    struct Open {
      int line;
      std::size_t at;
      char bracket;
    };
    std::vector<Open> open;
    for (int line = 1; line <= line_; ++line) {
      const std::string_view text = lines_.Line(line);
      ForEachOutsideQuotes(text, 0, CommentAt(text, 0), [&](std::size_t i) {
        if (text[i] == '[' || text[i] == '{') {
          open.push_back({line, i, text[i]});
        } else if ((text[i] == ']' || text[i] == '}') && !open.empty()) {
          open.pop_back();
        }
        return true;
      });
    }
    if (open.empty()) return std::nullopt;
    const Open& first = open.front();
    return At(first.line, first.at,
              first.bracket == '['
                  ? "the list opened with '[' here is never closed: end it with ']'"
                  : "the map opened with '{' here is never closed: end it with '}'");
  }

  // A plain value starting with a character that YAML keeps for itself.
  std::optional<YamlDiagnosis> ReservedStart() const {
    const std::string_view text = Text();
    const LineShape shape = Shape();
    const std::size_t start = ValueStart();
    if (start == kNone) return std::nullopt;
    const char first = text[start];
    const bool dash = first == '-' && start + 1 < text.size() && IsBlank(text[start + 1]);
    if (!dash && std::string_view("@`%").find(first) == std::string_view::npos) return std::nullopt;
    const std::string starter = dash ? "- " : std::string(1, first);
    const std::size_t end = CommentAt(text, start);
    const std::string value = Trimmed(text.substr(start, end - start));
    const std::string written =
        shape.HasKey() ? std::string(text.substr(shape.bodyAt, shape.colonAt - shape.bodyAt)) +
                             ": " + DoubleQuoted(value)
                       : DoubleQuoted(value);
    return At(line_, start,
              "a text that starts with '" + starter + "' must be in quotes: write " + written);
  }

  // A field written without its colon, which YAML reads as more of the text above it.
  std::optional<YamlDiagnosis> MissingColon() const {
    const int above = Above();
    if (above == 0) return std::nullopt;
    const LineShape shape = Shape();
    const LineShape aboveShape = ShapeOf(lines_.Line(above));
    if (!shape.HasKey() || aboveShape.HasKey() || aboveShape.HasDash()) return std::nullopt;
    if (aboveShape.indent != shape.indent) return std::nullopt;
    const std::string_view first = lines_.Line(above).substr(aboveShape.bodyAt, 1);
    if (first == "\"" || first == "'" || first == "[" || first == "{") return std::nullopt;
    return At(above, aboveShape.bodyAt,
              "this line has no ':' after a field name, so YAML reads it as more of the text "
              "above: write it as name: value");
  }

  // The blocks open where the reader's line starts, from the lines above it.
  std::vector<Level> OpenLevels() const {
    std::vector<Level> levels;
    for (int line = 1; line < line_; ++line) {
      const LineShape shape = ShapeOf(lines_.Line(line));
      if (!shape.content) continue;
      while (!levels.empty() && levels.back().indent > shape.indent) levels.pop_back();
      if (levels.empty() || levels.back().indent < shape.indent)
        levels.push_back({shape.indent, shape.HasDash()});
      else
        levels.back().entries = shape.HasDash();
      if (shape.HasDash()) levels.push_back({shape.bodyAt, false});
    }
    return levels;
  }

  std::optional<YamlDiagnosis> Indentation() const {
    const int above = Above();
    if (above == 0) return std::nullopt;
    const std::string_view text = Text();
    const LineShape shape = Shape();
    const LineShape aboveShape = ShapeOf(lines_.Line(above));
    const std::size_t indent = shape.indent;
    const std::size_t siblings =
        shape.HasDash() && aboveShape.HasDash() ? aboveShape.dashAt : aboveShape.bodyAt;
    const YamlDiagnosis likeAbove = At(line_, indent, "");
    const auto say = [&](std::string message) {
      YamlDiagnosis diagnosis = likeAbove;
      diagnosis.message = std::move(message);
      return diagnosis;
    };

    if (indent < text.size() && text[indent] == '-' && !shape.HasDash() && aboveShape.HasDash() &&
        aboveShape.dashAt == indent) {
      return say("a '-' starts an entry only when a space follows it: write '- ' here");
    }
    if (indent > aboveShape.bodyAt && !aboveShape.OpensBlock()) {
      return say(
          "this line is indented further than the line above, whose field already has its "
          "value: indent it like the line above (" +
          Spaces(aboveShape.bodyAt) + ")");
    }
    if (indent > aboveShape.bodyAt) return std::nullopt;  // the first line of a new block
    std::vector<Level> levels = OpenLevels();
    while (!levels.empty() && levels.back().indent > indent) levels.pop_back();
    const bool matches = !levels.empty() && levels.back().indent == indent;
    if (!matches) {
      return say("this line is indented " + Spaces(indent) +
                 ", which matches no line above it: indent it like the line above (" +
                 Spaces(siblings) + ")");
    }
    if (!shape.HasDash() && levels.back().entries) {
      return say(
          "this line is indented like the '-' above it but does not start with '- ': indent "
          "it like the line above (" +
          Spaces(aboveShape.bodyAt) +
          ") to add it to that entry, or start it with '- ' for a new entry");
    }
    if (shape.HasDash() && aboveShape.HasDash() && aboveShape.dashAt != indent) {
      return say("this '- ' entry is indented " + Spaces(indent) + " and the one above it " +
                 Spaces(aboveShape.dashAt) +
                 ": the entries of one list start in the same column; indent it like the line "
                 "above");
    }
    return std::nullopt;
  }

  TextLines lines_;
  std::string_view reader_;
  int line_ = 1;
  std::size_t byteColumn_ = 0;
};

}  // namespace

YamlDiagnosis DiagnoseYaml(std::string_view text, int line, int byteColumn,
                           std::string_view readerMessage) {
  return Diagnoser(text, line, byteColumn, readerMessage).Run();
}

}  // namespace engine
