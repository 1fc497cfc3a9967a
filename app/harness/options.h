#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace unread {

// What `unread` was asked to do.
struct Options {
  bool headless = false;
  bool fast = false;   // no typing pauses
  bool watch = false;  // reload changed content, scenes and templates while playing
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  std::optional<std::string> assetIndex;  // the assets are packed, as on Android
  std::optional<std::string> script;
  std::optional<std::string> scene;  // start in this scene instead of the title
  std::optional<std::string> screenshot;
  std::optional<std::string> nodeRects;  // where the nodes are in the window (NodeRects)
  std::optional<std::string> layoutFaults;  // what reads badly in the window (LayoutFaults)
  std::optional<std::string> coverage;  // record what is played into this file

  // Open this conversation in the chat, on a scratch data directory.
  std::optional<std::string> preview;
  // Print the node paths of this scene that a script can use, and quit.
  std::optional<std::string> listNodes;
  std::optional<int> frames;
  std::uint64_t seed = 0;  // 0: seeded from the clock
  bool seedGiven = false;
  int windowWidth = 405;
  int windowHeight = 720;
  bool help = false;
  bool version = false;
};

struct OptionsResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

OptionsResult ParseOptions(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace unread
