#include "game/content/tool/story_check.h"

#include <algorithm>
#include <set>
#include <string>

#include "game/content/missing_record.h"
#include "game/content/tool/call_queue_check.h"
#include "game/content/tool/file_name_check.h"
#include "game/content/tool/inbox_listing_check.h"
#include "game/content/tool/loop_check.h"
#include "game/content/tool/media_check.h"
#include "game/content/tool/media_users.h"
#include "game/content/tool/transcript_timing_check.h"

namespace game {
namespace {

// Records and scenes alike say that a record is in a file that could not be read; once is
// enough, at the first place that names it.
void KeepFirstMentionOfUnreadable(const ContentLoadResult& content, ContentCheckReport& report) {
  std::set<std::string> mentions;
  for (const UnreadableRecord& record : content.unreadable)
    mentions.insert(UnreadableRecordMessage(record));
  std::set<std::string> told;
  std::erase_if(report.findings, [&](const ContentFinding& finding) {
    return mentions.count(finding.message) > 0 && !told.insert(finding.message).second;
  });
}

// A file that could not be read is the cause of what other files then report about its
// records ("is in a file that could not be read"), so its own errors come first, wherever its
// name sorts; the rest stays by file and line.
void PutUnreadableFilesFirst(const ContentLoadResult& content, ContentCheckReport& report) {
  std::set<std::string> unreadable;
  for (const UnreadableRecord& record : content.unreadable) unreadable.insert(record.file);
  std::stable_partition(
      report.findings.begin(), report.findings.end(),
      [&](const ContentFinding& finding) { return unreadable.count(finding.file) > 0; });
}

}  // namespace

ContentCheckReport CheckStory(const ContentLoadResult& content, const StoryFiles& files) {
  ContentCheckReport report = CheckContent(content, files.catalogue);
  // A scene or template that does not load is refused when the game gets to it; refusing it at
  // start-up says so before the player is stranded on the way.
  for (engine::DataError& error : files.scenes.ReadAllFiles())
    report.findings.push_back(FindingOf(std::move(error)));
  for (ContentFinding& finding : CheckDataLoops(files.scenes))
    report.findings.push_back(std::move(finding));
  for (std::string_view name : files.scenesLoadedByName) {
    if (files.catalogue.FindScene(name)) continue;
    // Loading a scene that does not exist is logged and changes nothing.
    report.findings.push_back(MakeFinding(
        FindingSeverity::Error, AtStartUp::Warn, (files.catalogue.Root() / "scenes").string(), 0,
        "no scene file " + std::string(name) + ".yaml, and the game loads the scene '" +
            std::string(name) + "' by name"));
  }
  for (ContentFinding& finding : CheckFileNames(files.catalogue))
    report.findings.push_back(std::move(finding));
  for (ContentFinding& finding : CheckInboxListings(content.library, files.catalogue))
    report.findings.push_back(std::move(finding));
  for (ContentFinding& finding : CheckCallQueue(content.library))
    report.findings.push_back(std::move(finding));
  if (files.media == MediaFiles::Decoded) {
    // A file the game cannot decode says where the story shows or plays it.
    const auto users = MediaUsers(content.library);
    for (ContentFinding& finding : CheckMediaFiles(files.catalogue)) {
      const auto used = users.find(finding.file);
      if (finding.severity == FindingSeverity::Error && used != users.end()) {
        std::string list;
        for (const std::string& user : used->second) list += (list.empty() ? "" : ", ") + user;
        finding.message += "; it is used by " + list;
      }
      report.findings.push_back(std::move(finding));
    }
    for (ContentFinding& finding : CheckTranscriptTimes(content.library))
      report.findings.push_back(std::move(finding));
  }
  report.Sort();
  KeepFirstMentionOfUnreadable(content, report);
  PutUnreadableFilesFirst(content, report);
  return report;
}

}  // namespace game
