#include "game/content/tool/file_name_check.h"

#include <cstdint>
#include <cstdio>

#include "engine/io/json.h"

namespace game {
namespace {

// The length of the UTF-8 sequence at `at`, or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if ((lead >> 5) == 0x6) {
    length = 2;
  } else if ((lead >> 4) == 0xe) {
    length = 3;
  } else if ((lead >> 3) == 0x1e) {
    length = 4;
  }
  if (length == 0 || at + length > text.size()) return 0;
  return engine::IsValidUtf8(text.substr(at, length)) ? length : 0;
}

std::uint32_t CodePoint(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  switch (sequence.size()) {
    case 1:
      return byte(0);
    case 2:
      return (byte(0) & 0x1fu) << 6 | (byte(1) & 0x3fu);
    case 3:
      return (byte(0) & 0x0fu) << 12 | (byte(1) & 0x3fu) << 6 | (byte(2) & 0x3fu);
    default:
      return (byte(0) & 0x07u) << 18 | (byte(1) & 0x3fu) << 12 | (byte(2) & 0x3fu) << 6 |
             (byte(3) & 0x3fu);
  }
}

bool IsControl(std::uint32_t c) {
  return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

std::string Hex(std::uint32_t value, int digits) {
  char text[9];
  std::snprintf(text, sizeof text, "%0*x", digits, static_cast<unsigned>(value));
  return text;
}

struct NameFaults {
  bool invalidBytes = false;
  bool controls = false;
};

NameFaults FaultsOf(std::string_view name) {
  NameFaults faults;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = SequenceLength(name, at);
    if (length == 0) {
      faults.invalidBytes = true;
      ++at;
      continue;
    }
    if (IsControl(CodePoint(name.substr(at, length)))) faults.controls = true;
    at += length;
  }
  return faults;
}

}  // namespace

std::string EscapedText(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {
      shown += "\\x" + Hex(static_cast<unsigned char>(text[at]), 2);
      ++at;
      continue;
    }
    const std::uint32_t c = CodePoint(text.substr(at, length));
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (IsControl(c)) {
      shown += "\\u" + Hex(c, 4);
    } else {
      shown += text.substr(at, length);
    }
    at += length;
  }
  return shown;
}

std::vector<ContentFinding> CheckFileNames(const engine::AssetCatalogue& catalogue) {
  std::vector<ContentFinding> findings;
  for (engine::AssetKind kind :
       {engine::AssetKind::Picture, engine::AssetKind::Clip, engine::AssetKind::Scene,
        engine::AssetKind::Template, engine::AssetKind::Content}) {
    for (const engine::AssetFile* asset : catalogue.All(kind)) {
      const std::filesystem::path relative = asset->file.lexically_relative(catalogue.Root());
      const std::string name =
          (relative.empty() || *relative.begin() == ".." ? asset->file : relative).string();
      const NameFaults faults = FaultsOf(name);
      if (!faults.invalidBytes && !faults.controls) continue;
      ContentFinding finding;
      finding.file = asset->file.string();  // escaped when shown, as every finding is
      finding.message =
          std::string(faults.invalidBytes ? "the file's name is not valid UTF-8"
                                          : "the file's name holds a control character") +
          " (shown escaped): names of records and pictures come from their files and must be "
          "printable text; rename the file";
      finding.atStartUp = AtStartUp::Warn;
      findings.push_back(std::move(finding));
    }
  }
  return findings;
}

}  // namespace game
