/*
 * Finds entry templates whose status key is also a fixed preference key or the name of a
 * conversation. The checker does its work in the constructor: it collects the conversation names,
 * then scans the listed component fields, and each template reference is reduced to its key and
 * looked up in both places. The names have to be complete before the scan starts, because the
 * lookups happen while it runs. Findings() then hands the result over.
 */
#include "game/content/tool/entry_key_check.h"

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/data/yaml_tree.h"
#include "game/content/entry_name.h"
#include "game/content/tool/component_field_scan.h"
#include "game/save/preference_keys.h"

namespace game {

namespace {

// The component fields whose values are entry templates.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEntryFields = {{
    {"InboxManager", "allMessageTemplates"},
    {"InboxManager", "tutorialMessageTemplate"},
    {"InboxMessage", "followUpMessages"},
}};

// The key an entry made from the template gets: its name, the last part of its key, made into
// a key as the earlier inbox does.
std::string EntryKey(std::string_view templateKey) {
  // `Inbox/Welcome` goes on as `Welcome`; a key without a slash goes on whole.
  const std::size_t slash = templateKey.rfind('/');
  return NormalizeEntryName(slash == std::string_view::npos ? templateKey
                                                            : templateKey.substr(slash + 1));
}

class EntryKeyChecker {
 public:
  EntryKeyChecker(const ContentLibrary& library, const engine::AssetCatalogue& catalogue) {
    for (const auto& conversation : library.Conversations())
      conversations_.insert(conversation->name);
    ForEachWrittenField(catalogue, kEntryFields, [&](const WrittenField& written) {
      file_ = written.file.file.string();
      CheckTemplates(written.value);
    });
  }

  // Moves the findings out, so it can only be called on a checker that is being given up, such as
  // the temporary in CheckEntryTemplateKeys.
  std::vector<ContentFinding> Findings() && { return std::move(findings_); }

 private:
  // A template is written `Key` or `{template: Key}`, alone or in a list.
  void CheckTemplates(const engine::YamlNode& value) {
    // Each item of a list goes through the same cases, so one list may mix both forms. A map whose
    // `template` is absent or not a scalar gives nothing to check and no finding.
    if (value.IsSequence()) {
      for (const engine::YamlNode& item : value.items) CheckTemplates(item);
    } else if (value.IsMap()) {
      if (const engine::YamlNode* key = value.Find("template"); key != nullptr && key->IsScalar())
        CheckTemplate(*key);
    } else if (value.IsScalar()) {
      CheckTemplate(value);
    }
  }

  void CheckTemplate(const engine::YamlNode& reference) {
    const std::string key = EntryKey(reference.scalar);
    std::string clash;
    if (const FixedPreferenceKey* fixed = FindFixedPreferenceKey(key))
      clash = "the preference key of " + std::string(fixed->meaning);
    // The fixed keys are looked up first, and a name that is both is reported as a fixed key only.
    if (clash.empty() && conversations_.count(key) > 0) {
      clash = "the name of the conversation '" + key + "', whose moderation result is stored " +
              "under it";
    }
    if (clash.empty()) return;
    // The insert tests and records the place in one step. It comes after the clash test, so that a
    // reference without a clash does not use up its line.
    if (!reported_.insert({file_, reference.line}).second) return;
    findings_.push_back(
        MakeFinding(FindingSeverity::Error, AtStartUp::Refuse, file_, reference.line,
                    "entry template '" + reference.scalar + "' keeps its status under '" + key +
                        "', which is also " + clash +
                        ": the two would overwrite each other; give the template another name"));
  }

  std::set<std::string, std::less<>> conversations_;
  // The file of the field being scanned. It is set before CheckTemplates runs, since the nodes
  // passed down are used only for their text and line.
  std::string file_;
  std::set<std::pair<std::string, int>> reported_;
  std::vector<ContentFinding> findings_;
};

}  // namespace

std::vector<ContentFinding> CheckEntryTemplateKeys(const ContentLibrary& library,
                                                   const engine::AssetCatalogue& catalogue) {
  return EntryKeyChecker(library, catalogue).Findings();
}

}  // namespace game
