/*
 * Runs the story designers' commands: reporting how much of the story recorded playthroughs
 * reached, drawing the story map as a picture, and printing the check's findings in a chosen
 * format. RunAuthoringCommand is the way in; it returns an exit status, or nothing to tell the
 * caller to try its own commands. Options are settled before the assets are read, except the
 * conversation name, which can be looked up only in a loaded story. Exit status 2 stands for a
 * command line that was wrong, 1 for a run that failed or found errors.
 */
#include "app/unread_content/authoring_commands.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/unread_content/story_map_command.h"
#include "engine/data/name_suggestion.h"
#include "engine/io/asset_catalogue.h"
#include "game/content/content_loader.h"
#include "game/content/coverage_file.h"
#include "game/content/tool/content_check.h"
#include "game/content/tool/coverage_report.h"
#include "game/content/tool/findings_json.h"

namespace unread_content {

namespace {

namespace fs = std::filesystem;

// Kept apart from 1 so a script can tell a mistyped command from a story that fails its check;
// main.cpp uses the same number for its own refusals.
constexpr int kUsageError = 2;

constexpr std::string_view kAuthoringUsage =
    "  coverage [--fail-under PERCENT] FILE...\n"
    "                      merge the coverage records of playthroughs (unread --coverage FILE)\n"
    "                      and report, per conversation, what none of them reached, with file\n"
    "                      and line; exits 1 when a total is below PERCENT\n"
    "  graph --svg FILE [--coverage RECORD]... [--conversation NAME | --full]\n"
    "                      the story map as a picture (Graphviz): conversations and their\n"
    "                      requirements, calls, moderation queues, each conversation's\n"
    "                      messages and answers, what check reports and, with records, what\n"
    "                      the playthroughs never reached; past 12 conversations an overview\n"
    "                      of one box each, in rows (--full for everything); --conversation\n"
    "                      NAME draws that one in full\n"
    "  check --format json|text\n"
    "                      the findings of check as JSON for editors and CI, or as text\n";

// Whether the command line is one of the commands here; the rest belong to the first tool.
bool IsOurs(const CommandLine& request) {
  // Later code takes the first word, and the words after it, without testing for an empty list;
  // this line is what allows that.
  if (request.words.empty()) return false;
  const std::string& command = request.words.front();
  if (command == "coverage") return true;
  // Plain graph, and graph with just --out, go back to the caller. Graph with --coverage but no
  // --svg is claimed all the same, so that it is refused with a reason instead of drawn without
  // its records.
  if (command == "graph")
    return request.svg || !request.coverage.empty() || request.conversation || request.full;
  if (command == "check") return request.format.has_value();
  return false;
}

// Writes to standard error, which leaves standard output to results, and returns the status so
// that a caller can refuse in a single return.
int Refuse(const std::string& why) {
  std::cerr << "unread-content: " << why << "\n";
  return kUsageError;
}

// The story of the assets folder; null, after saying why, when there is no story to read.
std::optional<Story> ReadStory(const fs::path& assets) {
  // Given an error code, is_directory answers false for a path it cannot examine instead of
  // throwing.
  std::error_code error;
  if (!fs::is_directory(assets, error)) {
    std::cerr << "unread-content: no assets folder at " << assets.string() << "\n";
    return std::nullopt;
  }
  Story story;
  // Moving the story out of this function moves the pointer and leaves the catalogue at its
  // address, so what the loaded records point to stays valid.
  story.catalogue = std::make_unique<engine::AssetCatalogue>(engine::AssetCatalogue::Scan(assets));
  if (story.catalogue->All(engine::AssetKind::Content).empty()) {
    std::cerr << "unread-content: no content records under " << (assets / "content").string()
              << "\n";
    return std::nullopt;
  }
  // Load errors do not end the reading; they travel in the story, since coverage stops at them
  // while graph still draws.
  story.load = game::LoadContent(*story.catalogue);
  return story;
}

// The records of `files` merged into one; null, after saying which could not be read.
std::optional<game::StoryCoverage> MergeRecords(const std::vector<std::string>& files) {
  game::StoryCoverage merged;
  for (const std::string& file : files) {
    // One record that cannot be read ends the merge with nothing, so no report is built from part
    // of the files asked for.
    const game::CoverageParseResult read = game::ReadCoverageFile(file);
    if (!read.ok) {
      std::cerr << "unread-content: " << read.error << "\n";
      return std::nullopt;
    }
    merged.Merge(read.coverage);
  }
  return merged;
}

int Coverage(const CommandLine& request) {
  const std::vector<std::string> files(request.words.begin() + 1, request.words.end());
  if (files.empty())
    return Refuse("coverage needs the coverage records to read (unread --coverage FILE)");
  double failUnder = 0.0;
  if (request.failUnder) {
    const std::string& text = *request.failUnder;
    // from_chars ignores the locale and stops at the first character it cannot use, so the end is
    // compared too: "80" is taken whole, while "80%" stops before the sign and is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), failUnder);
    if (error != std::errc() || end != text.data() + text.size() || failUnder < 0.0 ||
        failUnder > 100.0)
      return Refuse("--fail-under needs a percentage from 0 to 100, got '" + text + "'");
  }
  const auto story = ReadStory(request.AssetsDir());
  if (!story) return 1;
  if (!story->load.Ok()) {
    // Lines of a record that did not load cannot be told apart from lines never reached.
    std::cerr << story->load.ErrorText()
              << "unread-content: the story has errors (see unread-content check); a coverage "
                 "report needs a story that loads\n";
    return 1;
  }
  const auto merged = MergeRecords(files);
  if (!merged) return 1;
  const game::CoverageReport report = game::ReportCoverage(story->load.library, *merged);
  std::cout << report.ToText();
  // The report is already on standard output here, so a run that misses its threshold still shows
  // what was not reached.
  if (request.failUnder && report.Below(failUnder)) {
    std::cerr << "unread-content: the playthroughs reach less than " << *request.failUnder
              << "% of the story\n";
    return 1;
  }
  return 0;
}

// Needs request.format to hold a value, which IsOurs makes sure of before check is sent here.
int Check(const CommandLine& request) {
  if (*request.format != "json" && *request.format != "text")
    return Refuse("--format is json or text, not '" + *request.format + "'");
  if (request.words.size() != 1) return Refuse("check takes no arguments");
  const auto story = ReadStory(request.AssetsDir());
  if (!story) return 1;
  const game::ContentCheckReport report = CheckWholeStory(*story);
  if (*request.format == "json") {
    std::cout << game::FindingsJson(report);
  } else {
    for (const game::ContentFinding& finding : report.findings)
      std::cout << finding.ToString() << "\n";
    std::cout << report.Summary() << "\n";
  }
  // Findings that are not errors are printed but leave the status at 0.
  return report.Errors() > 0 ? 1 : 0;
}

}  // namespace

std::optional<int> RunAuthoringCommand(const CommandLine& request, std::string_view usage) {
  // Help is answered before the command or its options are looked at, so "new --help" ends here as
  // well.
  if (request.help) {
    // These commands go with the others, before the lines about the options.
    const std::size_t options = usage.find("\n--");
    // The search finds the line break before the first line that starts with "--"; adding 1 keeps
    // that break in the first half, so the inserted commands begin on a fresh line. Without such a
    // line they go at the end.
    const std::size_t split = options == std::string_view::npos ? usage.size() : options + 1;
    std::cout << usage.substr(0, split) << kAuthoringUsage << usage.substr(split);
    return 0;
  }
  if (!IsOurs(request)) return std::nullopt;
  // The option rules shared by all commands come first; the tests further down cover combinations
  // that Refusal lets through.
  if (const std::string refusal = request.Refusal(); !refusal.empty()) return Refuse(refusal);
  const std::string& command = request.Command();
  if (command == "coverage") return Coverage(request);
  if (command == "check") return Check(request);
  if (request.out) return Refuse("graph writes --out FILE or --svg FILE, one at a time");
  if (!request.svg) return Refuse("graph --coverage goes with --svg FILE");
  if (request.words.size() != 1) return Refuse("graph takes no arguments besides its options");
  const auto story = ReadStory(request.AssetsDir());
  if (!story) return 1;
  // Stays empty without --coverage, and is then passed on as a null pointer, meaning a map without
  // playthrough data.
  std::optional<game::StoryCoverage> merged;
  if (!request.coverage.empty()) {
    merged = MergeRecords(request.coverage);
    if (!merged) return 1;
  }
  MapDrawing drawing = request.full ? MapDrawing::Full : MapDrawing::ByStorySize;
  if (request.conversation) {
    // The name is checked here, where the loaded names are at hand to suggest the nearest one,
    // before any drawing starts.
    if (!story->load.library.Find<game::MessageSO>(*request.conversation)) {
      engine::NameSuggestion nearest(*request.conversation);
      for (const auto& c : story->load.library.Conversations()) nearest.Consider(c->name);
      return Refuse("no conversation named '" + *request.conversation + "'" +
                    nearest.DidYouMean());
    }
    drawing = MapDrawing::OneConversation;
  }
  return WriteStoryMap(*story, merged ? &*merged : nullptr, *request.svg, drawing,
                       request.conversation.value_or(""));
}

}  // namespace unread_content
