/*
 * Pins down how text is made ready for Graphviz labels: wrapping at spaces into a limited number
 * of rows, then quoting so that a text can neither close its string nor form an escape.
 */
#include "game/content/tool/dot_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(DotTextTest, TextIsWrappedAtSpacesIntoRowsOfAtMostTheWidth) {
  // With width 9 and two rows, "one two" takes 7 characters and "three four" would take 10, so the
  // second row stops at "three" and its dots stand for the rest.
  const struct {
    const char* text;
    std::size_t width;
    std::size_t rows;
    std::vector<std::string> expected;
  } cases[] = {
      {"Lovely garden!", 26, 3, {"Lovely garden!"}},
      {"Your new neighbour. The one with the roses.",
       20,
       3,
       {"Your new neighbour.", "The one with the", "roses."}},
      {"one two three four five six", 9, 2, {"one two", "three..."}},
      {"  spaced   out  ", 20, 3, {"spaced out"}},
      {"Unbreakablewordthatgoeson", 10, 3, {"Unbreakabl", "ewordthatg", "oeson"}},
      // Characters, not bytes: each of these letters takes two bytes.
      {"éééé ééé", 4, 2, {"éééé", "ééé"}},
      {"", 10, 3, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.width, c.rows), c.expected) << c.text;
  EXPECT_THAT(WrapText("anything", 0, 3), IsEmpty());
}

TEST(DotTextTest, QuotedTextCannotEndTheStringOrBecomeALayoutEscape) {
  EXPECT_EQ(DotQuoted("say \"hi\" \\n\tnow"), "\"say \\\"hi\\\" \\\\n now\"");
  // The \l that ends each row is layout and keeps its single backslash, while backslashes inside a
  // text are doubled.
  EXPECT_EQ(DotRows({"first", "a \"second\""}), "\"first\\la \\\"second\\\"\\l\"");
  EXPECT_EQ(DotRows({}), "\"\"");
}

}  // namespace
}  // namespace game
