/*
 * Compares the library's conversations with the names written in Inbox `messages` lists and
 * reports those that no list has. One scan gathers the names from all scanned files and remembers
 * the first file with such a list. After it, a library without conversations gives no findings, a
 * story without any list gives one error, and otherwise each unlisted conversation gets its own
 * error that points to the remembered file.
 */
#include "game/content/tool/inbox_listing_check.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "game/content/content_strings.h"
#include "game/content/tool/component_field_scan.h"

namespace game {
namespace {

constexpr std::pair<std::string_view, std::string_view> kInboxList[] = {{"Inbox", "messages"}};

// A record is written `Name` or `{content: Name}`, alone or in a list.
void CollectNames(const engine::YamlNode& value, std::set<std::string, std::less<>>& names) {
  // Names are kept exactly as written, and the later lookup is an exact match. A name listed
  // twice, or in two files, counts once.
  if (value.IsSequence()) {
    for (const engine::YamlNode& item : value.items) CollectNames(item, names);
  } else if (value.IsMap()) {
    if (const engine::YamlNode* name = value.Find("content"); name && name->IsScalar())
      names.insert(name->scalar);
  } else if (value.IsScalar()) {
    names.insert(value.scalar);
  }
}

// The file as a designer finds it: below the assets folder.
std::string Shown(const engine::AssetFile& file, const engine::AssetCatalogue& catalogue) {
  // With the root `assets`, the file `assets/scenes/main.yaml` is shown as `scenes/main.yaml`. The
  // relative path is empty when there is none, and starts with `..` when the file lies outside the
  // root; both show the full path.
  const std::filesystem::path relative = file.file.lexically_relative(catalogue.Root());
  return relative.empty() || *relative.begin() == ".." ? file.file.string() : relative.string();
}

}  // namespace

std::vector<ContentFinding> CheckInboxListings(const ContentLibrary& library,
                                               const engine::AssetCatalogue& catalogue) {
  std::set<std::string, std::less<>> listed;
  std::string firstInbox;
  ForEachWrittenField(catalogue, kInboxList, [&](const WrittenField& written) {
    // Set even when the field yields no names, so an empty firstInbox later means that the scan
    // met no such field at all.
    if (firstInbox.empty()) firstInbox = Shown(written.file, catalogue);
    CollectNames(written.value, listed);
  });
  std::vector<ContentFinding> findings;
  const auto conversations = library.Conversations();
  // Comes before the test for a missing inbox, so a story with nothing to list is not asked for
  // one.
  if (conversations.empty()) return findings;
  if (firstInbox.empty()) {
    findings.push_back(MakeFinding(
        FindingSeverity::Error, AtStartUp::Warn, (catalogue.Root() / "scenes").string(), 0,
        "no scene or template has an Inbox with a messages list, so no conversation is ever "
        "shown: give a scene's Inbox the conversations, as messages: [Welcome, ...]"));
    return findings;
  }
  for (const auto& conversation : conversations) {
    if (listed.count(conversation->name)) continue;
    // A conversation without a known source is reported under its name in place of a file.
    const RecordSource* source = library.SourceOf(conversation.get());
    const std::string message = "no inbox lists " + Quoted(conversation->name) +
                                ", so the game never shows it: add it to Inbox.messages in " +
                                firstInbox;
    findings.push_back(MakeFinding(FindingSeverity::Error, AtStartUp::Warn,
                                   source ? source->file : conversation->name, 0, message));
  }
  return findings;
}

}  // namespace game
