/*
 * Follows text from its source to laid-out lines: tags are parsed into a plain string with styled
 * spans, malformed UTF-8 is replaced, and lines are wrapped, measured and shrunk to fit with faces
 * from a font library. Spans and lines are byte ranges into the plain string, so the tests cut
 * them out with substr. Expected widths are measured with the same faces at run time instead of
 * being written down as numbers. The font tests also look for DejaVu files by name, so they depend
 * on what is installed or bundled.
 */
#include "engine/ui/text.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::testing {
namespace {

// What one parsed span should look like. The flags default to false, so a table row names only the
// styles it expects; for colour just its presence is compared here.
struct SpanShape {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
};

struct RichCase {
  const char* source;
  std::vector<SpanShape> spans;
};

// A tag that is unknown, malformed or closes nothing stays in the text as typed and does not split
// the span around it. An opening tag that is never closed styles everything up to the end.
TEST(RichText, TagsBecomeStyledSpansAndEverythingElseStaysText) {
  const RichCase cases[] = {
      {"plain", {{"plain"}}},
      {"a <b>bold</b> word", {{"a "}, {"bold", true}, {" word"}}},
      {"<i>slanted</i>", {{"slanted", false, true}}},
      {"<b><i>both</i> bold</b>", {{"both", true, true}, {" bold", true}}},
      {"<color=#FF000080>red</color>!", {{"red", false, false, true}, {"!"}}},
      {"<color=\"#00FF00\">quoted</color>", {{"quoted", false, false, true}}},
      {"1 < 2 and <3", {{"1 < 2 and <3"}}},
      {"</b>stray close", {{"</b>stray close"}}},
      {"<color=red>named</color>", {{"<color=red>named</color>"}}},
      {"<color=#12345>short</color>", {{"<color=#12345>short</color>"}}},
      {"<u>unknown</u>", {{"<u>unknown</u>"}}},
      {"<b>never closed", {{"never closed", true}}},
  };
  for (const RichCase& c : cases) {
    SCOPED_TRACE(c.source);
    RichText rich;
    ParseRichText(c.source, true, false, false, rich);
    // Stops here on a mismatch, because the loop below indexes the parsed spans by the expected
    // count.
    ASSERT_EQ(rich.spans.size(), c.spans.size());
    for (std::size_t i = 0; i < c.spans.size(); ++i) {
      const StyledSpan& span = rich.spans[i];
      EXPECT_EQ(rich.plain.substr(span.begin, span.end - span.begin), c.spans[i].text);
      EXPECT_EQ(span.bold, c.spans[i].bold);
      EXPECT_EQ(span.italic, c.spans[i].italic);
      EXPECT_EQ(span.hasColor, c.spans[i].hasColor);
    }
  }
}

TEST(RichText, ColourTagsCarryTheirColourAndPlainModeKeepsTagsVisible) {
  RichText rich;
  ParseRichText("<color=#FF000080>x</color>", true, false, false, rich);
  ASSERT_EQ(rich.spans.size(), 1u);
  EXPECT_FLOAT_EQ(rich.spans[0].color.r, 1.0f);
  EXPECT_FLOAT_EQ(rich.spans[0].color.g, 0.0f);
  // The last two hex digits are alpha: 80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(rich.spans[0].color.a, 128.0f / 255.0f, 1e-6f);

  // The same RichText is passed in again, so the parser has to replace the earlier text and spans,
  // not add to them.
  ParseRichText("<b>typed</b>", false, false, false, rich);
  EXPECT_EQ(rich.plain, "<b>typed</b>");
  EXPECT_FALSE(rich.spans[0].bold);
}

// One input with its repaired form and its length in characters, where a replacement character
// counts as one.
struct Utf8Case {
  const char* name;
  std::string input;
  std::string sanitized;
  std::size_t codePoints;
};

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  // Each byte of a malformed sequence gets a replacement of its own. The sequence cut off at the
  // end has two bytes left, so it gives "a" and two replacements, three code points in all.
  const Utf8Case cases[] = {
      {"ascii", "abc", "abc", 3},
      {"two, three and four bytes", "\xC3\xA9\xE2\x9C\x93\xF0\x9F\x98\x80",
       "\xC3\xA9\xE2\x9C\x93\xF0\x9F\x98\x80", 3},
      {"lone continuation byte", "a\x80z", "a" + fffd + "z", 3},
      {"truncated at the end", "a\xE2\x9C", "a" + fffd + fffd, 3},
      {"overlong slash", "\xC0\xAF", fffd + fffd, 2},
      {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd, 3},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd, 4},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8::Sanitize(c.input), c.sanitized);
    // Counts the raw input, so counting must treat bad bytes the same way Sanitize does without
    // being given its output.
    EXPECT_EQ(utf8::CodePointCount(c.input), c.codePoints);
  }
}

TEST(Utf8, BoundariesStepOverWholeCharacters) {
  const std::string text = "a\xC3\xA9z";  // a é z
  // The accented letter takes bytes 1 and 2, so the step from 1 lands on 3 and the step back from
  // 3 lands on 1. Stepping back from 0 stays at 0, and the first two characters take 3 bytes.
  EXPECT_EQ(utf8::NextBoundary(text, 1), 3u);
  EXPECT_EQ(utf8::PreviousBoundary(text, 3), 1u);
  EXPECT_EQ(utf8::PreviousBoundary(text, 0), 0u);
  EXPECT_EQ(utf8::PrefixBytes(text, 2), 3u);
}

// Lays out a single label at size 20 with the shared fonts. Width measures in the regular face at
// that same size; if the two sizes differ, the expected breaks no longer match.
class Wrapping : public ::testing::Test {
 protected:
  float Width(const std::string& text) const {
    return fonts.Get(FontStyle::Normal, 20).Measure(text);
  }
  // Finish with the returned layout before calling this again, since the next call lays out the
  // same label with other text.
  const TextLayout& Lay(const std::string& source, float width) {
    label.text = source;
    label.fontSize = 20;
    return label.LayoutFor(width);
  }
  static std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines)
      lines.push_back(layout.plain.substr(line.begin, line.end - line.begin));
    return lines;
  }

  FontLibrary& fonts = FontLibrary::Shared();
  Text label;
};

// Widths are set to exactly fit a phrase, then one pixel less, to pin the break on both sides of
// the limit. A run of spaces at a break belongs to neither line, while an empty line between two
// newlines is kept.
TEST_F(Wrapping, BreaksAtSpacesWithinTheWidth) {
  const float twoWords = Width("alpha beta");
  using Lines_ = std::vector<std::string>;
  EXPECT_EQ(Lines(Lay("alpha beta gamma", twoWords)), (Lines_{"alpha beta", "gamma"}));
  EXPECT_EQ(Lines(Lay("alpha beta", twoWords - 1.0f)), (Lines_{"alpha", "beta"}));
  const float all = Width("alpha beta gamma");
  EXPECT_EQ(Lines(Lay("alpha beta gamma", all)), (Lines_{"alpha beta gamma"}));
  EXPECT_EQ(Lines(Lay("alpha beta gamma", all - 1.0f)), (Lines_{"alpha beta", "gamma"}));
  EXPECT_EQ(Lines(Lay("alpha   beta", Width("alpha"))), (Lines_{"alpha", "beta"}));
  EXPECT_EQ(Lines(Lay("one\ntwo\n\nfour", 1000.0f)), (Lines_{"one", "two", "", "four"}));
}

TEST_F(Wrapping, WordsLongerThanALineAreSplitBetweenCharacters) {
  // Ten letters in a width made for four come out as 4, 4 and 2.
  const TextLayout& layout = Lay("abcdefghij", Width("abcd"));
  EXPECT_EQ(Lines(layout), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  // The small allowance covers rounding when widths are added up as floats.
  for (const TextLine& line : layout.lines) EXPECT_LE(line.width, Width("abcd") + 0.01f);
  // A word moved to the next line whose start already fills it is split there too.
  const float narrow = Width("i WW");
  // The long word first moves down whole. The width holds "i " and two W, and "i " is narrower
  // than a W, so a third W does not fit and the word splits into two and two.
  const TextLayout& carried = Lay("i WWWW", narrow);
  EXPECT_EQ(Lines(carried), (std::vector<std::string>{"i", "WW", "WW"}));
  for (const TextLine& line : carried.lines) EXPECT_LE(line.width, narrow + 0.01f);
  // Even a width too small for one character makes progress, one character a line.
  EXPECT_EQ(Lay("xyz", 0.0f).lines.size(), 3u);
}

// Line spacing multiplies the font's own line skip, so two lines at 1.5 are three skips tall. The
// preferred width takes no wrap width and comes from the longer of the two lines. Empty text has
// no height at all.
TEST_F(Wrapping, PreferredHeightIsLinesTimesLineHeightAndWidthIsTheWidestLine) {
  label.lineSpacing = 1.5f;
  const TextLayout& layout = Lay("short\na much longer line", 1000.0f);
  EXPECT_FLOAT_EQ(layout.lineHeight, fonts.Get(FontStyle::Normal, 20).LineSkip() * 1.5f);
  EXPECT_FLOAT_EQ(label.PreferredHeight(1000.0f), 2.0f * layout.lineHeight);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), Width("a much longer line"));
  EXPECT_EQ(Lay("", 100.0f).height, 0.0f);
}

TEST_F(Wrapping, BoldTextIsMeasuredWithTheBoldFace) {
  const TextLayout& layout = Lay("plain <b>bold</b>", 1000.0f);
  ASSERT_EQ(layout.runs.size(), 2u);
  EXPECT_EQ(layout.runs[1].style, FontStyle::Bold);
  // The bold run starts where the regular one ends, with the space between them measured in the
  // regular face.
  EXPECT_FLOAT_EQ(layout.runs[1].x, Width("plain "));
  EXPECT_FLOAT_EQ(layout.runs[1].width, fonts.Get(FontStyle::Bold, 20).Measure("bold"));
}

TEST_F(Wrapping, LayoutIsKeptUntilSomethingItDependsOnChanges) {
  const TextLayout* first = &Lay("keep me", 300.0f);
  // Copied out now, because the pointer refers to the label's own layout, whose contents may
  // change with a later LayoutFor.
  const std::uint64_t before = first->lines.size();
  label.color = {1, 0, 0, 1};  // colour does not change the layout
  EXPECT_EQ(&label.LayoutFor(300.0f), first);
  EXPECT_EQ(label.LayoutFor(300.0f).lines.size(), before);
  label.text = "keep me and wrap me please";
  // The longer text cannot fit on one line at this width, so a stale layout would show up as an
  // unchanged line count.
  EXPECT_GT(label.LayoutFor(Width("keep me")).lines.size(), before);
}

TEST(Fonts, DejaVuIsFoundAndStylesHaveTheirOwnFaces) {
  FontLibrary& fonts = FontLibrary::Shared();
  // The checks below need real faces, so the test stops here when none are found.
  ASSERT_TRUE(fonts.HasFaces()) << "install fonts-dejavu-core";
  EXPECT_EQ(fonts.FaceFile(FontStyle::Normal).filename(), "DejaVuSans.ttf");
  EXPECT_EQ(fonts.FaceFile(FontStyle::Bold).filename(), "DejaVuSans-Bold.ttf");
  EXPECT_NE(fonts.Get(FontStyle::Normal, 16).Handle(), nullptr);
  EXPECT_GT(fonts.Get(FontStyle::Bold, 16).Measure("Wide"),
            fonts.Get(FontStyle::Normal, 16).Measure("Wide"));
}

TEST(Fonts, AFontListChoosesFacesAndTheRestAreFound) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("unread_fonts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "fonts");
  // A real face is copied under a name that a search for DejaVu would not give, so getting
  // Heading.ttf back shows that the list chose it.
  const std::filesystem::path system = FontLibrary::Shared().FaceFile(FontStyle::Bold);
  std::filesystem::copy_file(system, folder / "fonts" / "Heading.ttf");
  {
    // The inner block closes the stream, so the whole list is on disk before it is loaded.
    std::ofstream list(folder / "fonts.list");
    list << "# faces shipped with the assets\n"
         << "bold = fonts/Heading.ttf   # relative to the list\n"
         << "italic = fonts/Missing.ttf\n"
         << "wide = fonts/Heading.ttf\n";
  }
  // Has to exist before the list is loaded, or the warnings checked below would not be captured.
  LogCapture log;
  FontLibrary fonts;
  // A false result does not undo the list: the bold face it names is still used, and the regular
  // face is found elsewhere.
  EXPECT_FALSE(fonts.LoadFontList(folder / "fonts.list")) << "no regular face in the list";
  EXPECT_EQ(fonts.FaceFile(FontStyle::Bold), folder / "fonts" / "Heading.ttf");
  // A listed face that is missing is found as if there were no list: the system's, or none
  // (then drawn slanted from the regular face) where the system has no italic.
  EXPECT_EQ(fonts.FaceFile(FontStyle::Italic), FontLibrary().FaceFile(FontStyle::Italic));
  EXPECT_EQ(fonts.FaceFile(FontStyle::Normal).filename(), "DejaVuSans.ttf");
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "unknown style 'wide'"));
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "Missing.ttf is missing"));
  EXPECT_NE(fonts.Get(FontStyle::Bold, 20).Handle(), nullptr);
  std::filesystem::remove_all(folder);
}

// The game carries its faces: each style has a face of its own, none made up from another.
TEST(Fonts, TheBundledListGivesEveryStyleItsOwnFace) {
  const std::filesystem::path folder = std::filesystem::path(UNREAD_SOURCE_DIR) / "assets" / "fonts";
  LogCapture log;
  FontLibrary fonts;
  ASSERT_TRUE(fonts.LoadFontList(folder / "fonts.list"));
  const struct {
    FontStyle style;
    const char* file;
    const char* styleName;
  } faces[] = {
      {FontStyle::Normal, "DejaVuSans.ttf", "Book"},
      {FontStyle::Bold, "DejaVuSans-Bold.ttf", "Bold"},
      {FontStyle::Italic, "DejaVuSans-Oblique.ttf", "Oblique"},
      {FontStyle::BoldItalic, "DejaVuSans-BoldOblique.ttf", "Bold Oblique"},
  };
  // The path shows which file was chosen, and the style name read from the opened face shows that
  // the file really holds that style.
  for (const auto& face : faces) {
    SCOPED_TRACE(face.file);
    EXPECT_EQ(fonts.FaceFile(face.style), folder / face.file);
    TTF_Font* handle = fonts.Get(face.style, 18).Handle();
    ASSERT_NE(handle, nullptr);
    EXPECT_STREQ(TTF_FontFaceStyleName(handle), face.styleName);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "LICENSE"));
  // An unknown style or a missing file in the list logs a warning, as the test before this one
  // shows, so an empty log means that neither occurred.
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A label that shrinks to fit keeps its words whole and its lines inside its rectangle, at the
// largest size that does; one that fits already keeps its own size.
class ShrinkToFit : public UiTest {
 protected:
  // Adds a new label under the canvas on each call, so no case inherits the size or layout of
  // another. Sizes may run from 24 down to 10. LayoutNow settles the layout without stepping a
  // frame.
  const TextLayout& Fit(const char* source, bool wrap, float width, float height) {
    SceneNode& node = fixtures::Place(fixtures::Child(canvas, "Label"), 0, 0, width, height);
    Text& label = node.AddComponent<Text>();
    label.text = source;
    label.fontSize = 24;
    label.minFontSize = 10;
    label.wordWrap = wrap;
    label.shrinkToFit = true;
    ui.LayoutNow();
    return label.CurrentLayout();
  }
  // Width of the whole text on one line in the regular face, whatever box it is meant for.
  float Width(const char* text, int size) {
    return FontLibrary::Shared().Get(FontStyle::Normal, size).Measure(text);
  }
};

TEST_F(ShrinkToFit, TheLargestSizeAtWhichTheWordsStayWholeAndTheLinesFit) {
  // shrinks tells whether the label must end up below its own size of 24 or keep it.
  struct Case {
    const char* what;
    const char* text;
    bool wrap;
    float width;
    float height;
    bool shrinks;
  };
  const Case cases[] = {
      {"a name that fits", "Gallery", true, 200.0f, 40.0f, false},
      {"a name wider than its cell", "Moderation", true, 100.0f, 40.0f, true},
      {"a caption on one line, too long", "Support the game", false, 160.0f, 52.0f, true},
      {"lines taller than the box", "Remove threats, scams and private details", true, 200.0f,
       60.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TextLayout& layout = Fit(c.text, c.wrap, c.width, c.height);
    EXPECT_FALSE(BreaksWithinWord(layout));
    // Half a pixel of slack in both directions allows for rounding in the measured sizes.
    EXPECT_LE(layout.width, c.width + 0.5f);
    EXPECT_LE(layout.height, c.height + 0.5f);
    if (!c.shrinks) {
      EXPECT_EQ(layout.fontSize, 24);
      continue;
    }
    EXPECT_LT(layout.fontSize, 24);
    // One size larger no longer fits.
    const int larger = layout.fontSize + 1;
    // Only unwrapped text is tested for width here. With wrapping on, a word too wide for the box
    // is split, which BreaksWithinWord reports.
    const bool widerThanBox = !c.wrap && Width(c.text, larger) > c.width;
    TextLayout bigger;
    RichText rich;
    ParseRichText(c.text, false, false, false, rich);
    LayoutText(rich, larger, 1.0f, c.wrap ? c.width : kNoWrap, FontLibrary::Shared(), bigger);
    EXPECT_TRUE(widerThanBox || BreaksWithinWord(bigger) || bigger.height > c.height + 0.5f);
  }
}

TEST_F(ShrinkToFit, NothingFitsAtTheSmallestSizeSoThatIsTheSizeUsed) {
  // The word is too long for 20 pixels even at size 10, the minimum set in Fit, so the search must
  // stop there and not go lower.
  EXPECT_EQ(Fit("Incomprehensibilities", true, 20.0f, 200.0f).fontSize, 10);
}

}  // namespace
}  // namespace engine::testing
