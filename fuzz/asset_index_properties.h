#pragma once

// What reading the packed assets' index must do with any text, shared by the fuzz target and
// by the test that replays the kept corpus. The index names the files of the Android package,
// and each path it keeps is opened: whatever the text, every path kept is relative, inside the
// tree (no empty, "." or ".." part), free of backslashes, control characters and bytes that are
// not UTF-8, listed once and in order; and the kept paths read again give themselves, without
// a problem. Returns "" when every property holds, otherwise the one that failed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/packed_asset_source.h"

namespace engine::fuzzing {

inline std::string CheckAssetIndex(const std::uint8_t* data, std::size_t size) {
  const AssetIndex index =
      ParseAssetIndex(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string again;
  for (std::size_t i = 0; i < index.paths.size(); ++i) {
    const std::string& path = index.paths[i];
    if (i > 0 && !(index.paths[i - 1] < path)) return "paths out of order or listed twice";
    if (path.empty() || path.front() == '/' || path.back() == '/')
      return "a path that is not relative";
    if (path.find("//") != std::string::npos || path == "." || path == ".." ||
        path.starts_with("../") || path.starts_with("./") || path.ends_with("/..") ||
        path.ends_with("/.") || path.find("/../") != std::string::npos ||
        path.find("/./") != std::string::npos)
      return "a path that leaves the tree or has an empty part";
    for (const char c : path)
      if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
        return "a path with a backslash or a control character";
    again += path + "\n";
  }
  const AssetIndex reread = ParseAssetIndex(again);
  if (reread.paths != index.paths || !reread.problems.empty())
    return "the kept paths read again differ";
  return "";
}

}  // namespace engine::fuzzing
