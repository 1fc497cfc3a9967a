/*
 * Checks the guess that is offered when a name is not known. A NameSuggestion is built from the
 * name as written and is shown each candidate through Consider; DidYouMean then words the nearest
 * ones, or gives nothing when none is near enough. TypingSlips, the count of edits between two
 * texts, is tested by itself.
 */
#include "engine/data/name_suggestion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct SuggestionCase {
  const char* written;
  std::vector<std::string> candidates;
  const char* said;  // what DidYouMean adds
};

TEST(NameSuggestionTest, NamesTheNearestCandidateWhenItIsNearEnough) {
  const std::vector<std::string> characters = {"Dana", "Jonah", "Mia", "Tess", "Unknown"};
  const SuggestionCase cases[] = {
      {"Jonh", characters, "; did you mean 'Jonah'?"},    // a letter left out
      {"Jonahh", characters, "; did you mean 'Jonah'?"},  // one added
      {"Tees", characters, "; did you mean 'Tess'?"},     // two swapped
      {"mia", characters, "; did you mean 'Mia'?"},       // case alone
      {"Bob", characters, ""},                            // nothing near
      {"Jo", characters, ""},                             // too short to guess from
      {"SecondMesage", {"SecondMessage", "NightTwo"}, "; did you mean 'SecondMessage'?"},
      {"dor", {"door", "dana"}, "; did you mean 'door'?"},
      {"answerC", {"answerA", "nextIndexA", "answerB"}, "; did you mean 'answerA' or 'answerB'?"},
      {"Imgae", {"Text", "Image", "Choice", "Audio"}, "; did you mean 'Image'?"},
      // Case counts only between otherwise equal candidates.
      {"NIGHTTWO", {"Nighttwo", "NightTwo"}, "; did you mean 'NightTwo'?"},
      {"abcdefghij", {"abcdefxyzw"}, ""},  // four slips: a different name
  };
  for (const SuggestionCase& c : cases) {
    SCOPED_TRACE(c.written);
    NameSuggestion suggestion(c.written);
    for (const std::string& candidate : c.candidates) suggestion.Consider(candidate);
    EXPECT_EQ(suggestion.DidYouMean(), c.said);
    // Found has to agree with the text: true exactly when a suggestion is made.
    EXPECT_EQ(suggestion.Found(), *c.said != '\0');
  }
}

TEST(NameSuggestionTest, ComparesAPartButSuggestsTheWhole) {
  NameSuggestion suggestion("Rooftp");
  // The second text is the one compared: Rooftp is one slip from Rooftop, but far from the whole
  // key that the suggestion has to show.
  suggestion.Consider("GalleryImages/Rooftop", "Rooftop");
  suggestion.Consider("GalleryImages/Beach", "Beach");
  EXPECT_EQ(suggestion.DidYouMean(), "; did you mean 'GalleryImages/Rooftop'?");
}

TEST(NameSuggestionTest, NamesAtMostThreeEquallyNearOnes) {
  NameSuggestion suggestion("ab");
  for (const char* candidate : {"ax", "ay", "az", "aw"}) suggestion.Consider(candidate);
  // All four are one slip from ab. The first three considered are kept in their order, and aw is
  // dropped.
  EXPECT_EQ(suggestion.DidYouMean(), "; did you mean 'ax', 'ay' or 'az'?");
}

TEST(NameSuggestionTest, CountsTypingSlips) {
  EXPECT_EQ(TypingSlips("", ""), 0u);
  EXPECT_EQ(TypingSlips("abc", ""), 3u);
  // Three slips: k becomes s, e becomes i, and a g is added.
  EXPECT_EQ(TypingSlips("kitten", "sitting"), 3u);
  // Two neighbours swapped count as one slip, not as two replaced letters.
  EXPECT_EQ(TypingSlips("ab", "ba"), 1u);
  EXPECT_EQ(TypingSlips("RoofPary", "RoofParty"), 1u);
}

}  // namespace
}  // namespace engine
