#pragma once

#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/io/asset_catalogue.h"
#include "game/content/content_loader.h"

namespace game {

// Errors break the story; warnings point at slips; notes say how something will look that may
// not be what the designer pictured (an answer the button cuts), and never count against it.
enum class FindingSeverity { Error, Warning, Note };

// What the game does at start-up about an error of the check. It refuses to start on content
// that breaks what the code relies on the records to keep (a call without a caller, a negative
// line target) and on files it cannot read; where the game has a behaviour of its own for the
// fault (a conversation that requires itself is never shown, a choice without answers stops its
// dialogue) it logs a warning and plays on. Warnings of the check are for designers only.
enum class AtStartUp { Refuse, Warn };

// One thing `unread-content check` reports: a problem in a file, as loading reports it, and
// how grave it is.
struct ContentFinding : engine::DataError {
  FindingSeverity severity = FindingSeverity::Error;
  AtStartUp atStartUp = AtStartUp::Refuse;

  // "file:line:column: error: field: message" (or "warning:", "note:"), as compilers print it,
  // so editors can jump; the column, or the line and the column, and the field are left out
  // when unknown or none. Control characters and bytes that are not UTF-8, from a file's name
  // or text, are shown escaped (engine::EscapeForLog).
  std::string ToString() const;
  // The same without "error: ": the game logs the errors it plays on as warnings.
  std::string ToStringWithoutSeverity() const;
  // Whether the game refuses to start on it.
  bool RefusesStart() const {
    return severity == FindingSeverity::Error && atStartUp == AtStartUp::Refuse;
  }
};

// A problem of loading a file as a finding: an error the game will not start on.
ContentFinding FindingOf(engine::DataError error);
// A finding at `line` of `file` (0: the whole file).
ContentFinding MakeFinding(FindingSeverity severity, AtStartUp atStartUp, std::string file,
                           int line, std::string message);

struct ContentCheckReport {
  std::vector<ContentFinding> findings;  // by file, then line

  int Errors() const;
  int Warnings() const;
  int Notes() const;
  // "N errors, M warnings", and ", K notes" when there are any.
  std::string Summary() const;
  // Puts the findings in order of file and line, keeping the order of those on one line.
  void Sort();
};

// Reports the load's own errors, then every way in which the loaded records break what the
// game relies on without checking it:
//   errors   - a conversation named like a preference key of the game's settings
//              ("MusicVolume", "ImageColor", ...); a conversation without character or dialogue; a
//              phone call asked for without caller or clip; criteria shorter than images; a
//              negative line target; a picture saved to the gallery that the gallery cannot find
//              again under "GalleryImages/" (the game refuses to start on these and on load
//              errors); a conversation whose requirements can never be met; a dialogue that can
//              never reach its end; a line that jumps to itself, or a choice whose answers all lead
//              back to it; a choice without answers; an image line saved to the gallery without a
//              picture; an earlier inbox entry template whose name is also a fixed preference key
//              or a conversation's name (entry_key_check.h);
//   warnings - messages no path from the first reaches; fields the message's type does not
//              use; a type outside the four; image or audio messages without their picture or
//              clip; more criteria than images; image sets without images; characters without name;
//   notes    - answers the chat's button cuts (longer than kAnswerLabelLength) in dialogues
//              that conversations play.
// Pictures are looked up in `catalogue`, the one the records were loaded from.
ContentCheckReport CheckContent(const ContentLoadResult& load,
                                const engine::AssetCatalogue& catalogue);

}  // namespace game
