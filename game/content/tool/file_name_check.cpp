/*
 * Looks through the names of catalogued files for bytes that are not UTF-8 and for hidden control
 * characters, and makes one error for a file with either. CheckFileNames takes each name relative
 * to the assets root and gives it to FaultsOf, which reads it one UTF-8 sequence at a time.
 */
#include "game/content/tool/file_name_check.h"

#include "engine/core/outside_text.h"

namespace game {
namespace {

struct NameFaults {
  bool invalidBytes = false;
  bool controls = false;
};

NameFaults FaultsOf(std::string_view name) {
  NameFaults faults;
  for (std::size_t at = 0; at < name.size();) {
    const engine::Utf8Sequence sequence = engine::ReadUtf8Sequence(name, at);
    if (!sequence.valid) {
      faults.invalidBytes = true;
    } else if (engine::IsHiddenControl(sequence.codePoint)) {
      faults.controls = true;
    }
    // The loop relies on a length of at least 1, for an invalid sequence too; a 0 would hold it at
    // the same byte for good.
    at += sequence.length;
  }
  return faults;
}

}  // namespace

std::vector<ContentFinding> CheckFileNames(const engine::AssetCatalogue& catalogue) {
  std::vector<ContentFinding> findings;
  for (engine::AssetKind kind :
       {engine::AssetKind::Picture, engine::AssetKind::Clip, engine::AssetKind::Scene,
        engine::AssetKind::Template, engine::AssetKind::Content}) {
    for (const engine::AssetFile* asset : catalogue.All(kind)) {
      // Folders above the root are left out, or a fault in one of them would be reported for every
      // file below. A file outside the root is judged by its full path.
      const std::filesystem::path relative = asset->file.lexically_relative(catalogue.Root());
      const std::string name =
          (relative.empty() || *relative.begin() == ".." ? asset->file : relative).string();
      const NameFaults faults = FaultsOf(name);
      // When a name has both faults, the message tells of the invalid bytes.
      if (!faults.invalidBytes && !faults.controls) continue;
      // The file's name is escaped when shown, as every finding is.
      findings.push_back(MakeFinding(
          FindingSeverity::Error, AtStartUp::Warn, asset->file.string(), 0,
          std::string(faults.invalidBytes ? "the file's name is not valid UTF-8"
                                          : "the file's name holds a control character") +
              " (shown escaped): names of records and pictures come from their files and must be "
              "printable text; rename the file"));
    }
  }
  return findings;
}

}  // namespace game
