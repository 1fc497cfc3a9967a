// The slips people make in YAML, each with what the reader says about it and what a person is
// told instead: where the slip is (which is often not where the reader stopped), what it is and
// how to mend it.
#include "engine/data/yaml_diagnosis.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/yaml_tree.h"

namespace engine {
namespace {

// Line and column count from 1 and give the place of the slip a person has to mend, which may lie
// before the place where the reader gave up.
struct SlipCase {
  const char* slip;
  std::string text;
  int line;
  int column;
  std::string message;
};

TEST(YamlDiagnosisTest, NamesTheSlipBehindWhatTheReaderSays) {
  // Columns can be checked by hand: in "messageText: Note: this is it" the field name and its
  // colon take 12 columns, a space 1 and Note 4, so the slip is the colon at 18. For an unclosed
  // bracket the place is the opening one, '[' at 22, though the reader goes on past it. In the
  // accented case the two bytes of the last letter count as one column, so the closing quote is at
  // 19, not 20.
  const SlipCase cases[] = {
      {"an unquoted colon", "a: 1\nmessageText: Note: this is it\n", 2, 18,
       "a text with a colon in it must be in quotes, or YAML reads the ': ' as the start of a "
       "field: write messageText: \"Note: this is it\""},
      {"a colon at the end of a text", "list:\n  - messageText: Wait:\n", 2, 22,
       "a text with a colon in it must be in quotes, or YAML reads the ': ' as the start of a "
       "field: write messageText: \"Wait:\""},
      {"a tab before '-'", "messages:\n  - a: 1\n\t- a: 2\n", 3, 1,
       "a tab indents this line, and YAML indents with spaces only: replace the tab with spaces"},
      {"a tab among the spaces", "a:\n  - b: 1\n  \t c: 2\n", 3, 3,
       "a tab indents this line, and YAML indents with spaces only: replace the tab with spaces"},
      {"a field indented less than its neighbours",
       "messages:\n  - messageText: ok\n    jumpToIndex: true\n   nextIndex: end\n", 4, 4,
       "this line is indented 3 spaces, which matches no line above it: indent it like the "
       "line above (4 spaces)"},
      {"an entry indented more than its neighbours",
       "messages:\n  - messageText: one\n   - messageText: two\n", 3, 4,
       "this line is indented 3 spaces, which matches no line above it: indent it like the "
       "line above (2 spaces)"},
      {"an entry indented less than its neighbours",
       "a:\n  messages:\n    - messageText: one\n   - messageText: two\n", 4, 4,
       "this line is indented 3 spaces, which matches no line above it: indent it like the "
       "line above (4 spaces)"},
      {"an entry back at its field's column",
       "a:\n  messages:\n    - messageText: one\n  - messageText: two\n", 4, 3,
       "this '- ' entry is indented 2 spaces and the one above it 4 spaces: the entries of one "
       "list start in the same column; indent it like the line above"},
      {"a field indented further than one with its value",
       "characterSO: Mia\n messageRequirements: []\n", 2, 2,
       "this line is indented further than the line above, whose field already has its value: "
       "indent it like the line above (0 spaces)"},
      {"a field at the column of the list's dashes",
       "messages:\n  - messageText: one\n  messageText: two\n", 3, 3,
       "this line is indented like the '-' above it but does not start with '- ': indent it "
       "like the line above (4 spaces) to add it to that entry, or start it with '- ' for a new "
       "entry"},
      {"a dash without its space", "messages:\n  - messageText: one\n  -messageText: two\n", 3, 3,
       "a '-' starts an entry only when a space follows it: write '- ' here"},
      {"a field without its colon", "messageText: ok\ncharacterSO Mia\nother: x\n", 2, 1,
       "this line has no ':' after a field name, so YAML reads it as more of the text above: "
       "write it as name: value"},
      {"a quote inside double quotes", "messageText: \"He said \"hi\"\"\n", 1, 23,
       "a '\"' inside a text in double quotes ends the text early: write \\\" for a quote "
       "inside it, or put the whole text in single quotes"},
      {"a quote inside single quotes", "messageText: 'it's late'\n", 1, 17,
       "a ''' inside a text in single quotes ends the text early: write '' for a quote inside "
       "it, or put the whole text in double quotes"},
      {"a backslash in double quotes", "messageText: \"C:\\quiet\"\n", 1, 17,
       "'\\q' is no escape: in double quotes a backslash starts one, such as \\n or \\\"; write "
       "\\\\ for a backslash, or put the text in single quotes"},
      {"a list never closed", "messageRequirements: [Welcome, FirstShift\ncharacterSO: Mia\n", 1,
       22, "the list opened with '[' here is never closed: end it with ']'"},
      {"a map never closed", "choice: {answerA: Yes\n", 1, 9,
       "the map opened with '{' here is never closed: end it with '}'"},
      {"a bracket closing nothing", "messageRequirements: [Welcome]]\n", 1, 31,
       "this ']' closes nothing: remove it, or put the text in quotes"},
      {"a text starting with '@'", "messageText: @home\n", 1, 14,
       "a text that starts with '@' must be in quotes: write messageText: \"@home\""},
      {"a text starting with '- '", "answerA: - no\n", 1, 10,
       "a text that starts with '- ' must be in quotes: write answerA: \"- no\""},
      {"accented letters before the slip", "messageText: \"Caf\xc3\xa9\" ok: x\n", 1, 19,
       "a '\"' inside a text in double quotes ends the text early: write \\\" for a quote "
       "inside it, or put the whole text in single quotes"},
  };
  // The cases go through ParseYamlTree and not straight to the diagnosis, so they also prove that
  // the reader's own position and words are replaced on the way to the caller.
  for (const SlipCase& c : cases) {
    SCOPED_TRACE(c.slip);
    const YamlParseResult parsed = ParseYamlTree(c.text);
    ASSERT_FALSE(parsed.ok);
    // One slip gives one problem, with no trail of errors following from it. The assertion also
    // guards the indexing below.
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_EQ(parsed.problems[0].message, c.message);
    EXPECT_EQ(parsed.problems[0].line, c.line);
    EXPECT_EQ(parsed.problems[0].column, c.column);
  }
}

TEST(YamlDiagnosisTest, KeepsTheReadersWordsWhenItCannotTell) {
  // The text is valid YAML, so no known slip can be found in it and the general advice is all that
  // is left, with the reader's words in brackets. The position passed in has a line counted from 1
  // and a column counted from 0, so 3 comes back as column 4.
  const YamlDiagnosis diagnosis = DiagnoseYaml("a: 1\n", 1, 3, "invalid scalar");
  EXPECT_EQ(diagnosis.line, 1);
  EXPECT_EQ(diagnosis.column, 4);
  EXPECT_EQ(diagnosis.message,
            "YAML cannot read this (invalid scalar): compare this line's indentation with the "
            "line above, and put in quotes a text with ': ' or ' #' in it, or one that starts "
            "with a special character");
}

TEST(YamlDiagnosisTest, CountsColumnsInCharacters) {
  // The text mixes both line endings, has letters of two bytes and ends without a newline; the
  // last line counts all the same, which makes three. A hex escape in C++ takes in every hex digit
  // that follows, so the letter after \xa9 must not be one of a to f.
  const TextLines lines("ab\n\xc3\xa9\xc3\xa9x\r\nlast");
  EXPECT_EQ(lines.Count(), 3u);
  // The '\r' of a Windows line ending is not part of the line.
  EXPECT_EQ(lines.Line(2), "\xc3\xa9\xc3\xa9x");
  // A line past the end reads as empty, so a position just after the text needs no check by the
  // caller.
  EXPECT_EQ(lines.Line(4), "");
  // The second argument is an offset in bytes from 0: four bytes make two letters, so the byte at
  // offset 4 starts the third character.
  EXPECT_EQ(lines.Column(2, 4), 3);  // the 'x' after two accented letters
  EXPECT_EQ(lines.Column(1, 0), 1);
}

}  // namespace
}  // namespace engine
