/*
 * Turns the command line into Options, reading from left to right and stopping at the first error.
 * Options that are a bare flag or take a text as it is are rows of a table; those with numbers to
 * check have branches of their own in ParseOptions. Conflicts between options are looked at after
 * the loop, so their order on the command line does not matter. The usage text is written by hand,
 * so a new option has to be added there as well.
 */
#include "app/harness/options.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace unread {

namespace {

// The number must take up the whole text: "12x" stops at the x and is refused, as are an empty
// text, a leading space or plus sign, and a value too large for T. An unsigned T also refuses a
// minus sign. `out` may have been written even when the result is false ("12x" leaves 12 in it).
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The options that need nothing more than their name, or than their text as it is.
struct PlainOption {
  std::string_view name;
  // Pointers to members, so a row can name its field before there is an Options to fill. Each row
  // sets exactly one of the two, and ParseOptions tells the kinds apart by whether `flag` is null.
  bool Options::*flag = nullptr;                        // set when named
  std::optional<std::string> Options::*text = nullptr;  // the next argument
};

// A row is all the parsing such an option needs. Two names may share a field, as --help and -h do.
constexpr PlainOption kPlainOptions[] = {
    {"--headless", &Options::headless},
    {"--fast", &Options::fast},
    {"--watch", &Options::watch},
    {"--help", &Options::help},
    {"-h", &Options::help},
    {"--version", &Options::version},
    {"--data-dir", nullptr, &Options::dataDir},
    {"--assets", nullptr, &Options::assetsDir},
    {"--asset-index", nullptr, &Options::assetIndex},
    {"--script", nullptr, &Options::script},
    {"--scene", nullptr, &Options::scene},
    {"--screenshot", nullptr, &Options::screenshot},
    {"--node-rects", nullptr, &Options::nodeRects},
    {"--layout-faults", nullptr, &Options::layoutFaults},
    {"--list-nodes", nullptr, &Options::listNodes},
    {"--preview", nullptr, &Options::preview},
    {"--coverage", nullptr, &Options::coverage},
};

// Names match exactly, so "--scene=PlayScene" is not found. Null does not yet mean unknown:
// --frames, --seed and --window are not in the table either.
const PlainOption* PlainOptionNamed(std::string_view name) {
  for (const PlainOption& option : kPlainOptions)
    if (option.name == name) return &option;
  return nullptr;
}

}  // namespace

// The default window size repeats windowWidth and windowHeight in Options and has to change along
// with them.
std::string UsageText() {
  return "usage: unread [options]\n"
         "  --headless          run without a window or audio device\n"
         "  --script FILE       play a playthrough script (without a window), exit non-zero\n"
         "                      at the first failure\n"
         "  --frames N          run N frames, then quit\n"
         "  --scene NAME        start in scene NAME (TitleScene, PlayScene, EarlierScene)\n"
         "  --data-dir DIR      keep saves and preferences in DIR (also UNREAD_DATA_DIR)\n"
         "  --assets DIR        read the game's assets from DIR\n"
         "  --asset-index FILE  read them as the Android package holds them: the files FILE\n"
         "                      lists, under --assets (or the current folder)\n"
         "  --seed N            seed the random source\n"
         "  --fast              no typing pauses\n"
         "  --watch             while playing, load changed content records, scenes and\n"
         "                      templates again (errors are shown on screen and logged)\n"
         "  --window WxH        window size on the desktop (default 405x720)\n"
         "  --screenshot FILE   write the last frame as PNG when quitting\n"
         "  --node-rects FILE   keep FILE listing where each node is in the window, for tests\n"
         "                      that drive the window from outside\n"
         "  --layout-faults FILE  keep FILE listing the labels of the drawn frame that\n"
         "                      overlap, leave their card or button or break a word\n"
         "  --preview NAME      open the conversation NAME in the chat, its requirements\n"
         "                      taken as met, on a scratch data folder removed at exit\n"
         "  --list-nodes SCENE  print the node paths of SCENE that a script can name, with\n"
         "                      what each control calls, and quit\n"
         "  --coverage FILE     record the conversations, lines, answers, pictures and calls\n"
         "                      played into FILE (JSON) when quitting; see unread-content\n"
         "                      coverage\n"
         "  --version, --help\n";
}

// Reading starts at index 0, so `arguments` must not hold the program's name, which would be
// refused as an unknown option. An option given twice keeps its last value. On an error, `options`
// holds what was read up to there.
OptionsResult ParseOptions(const std::vector<std::string>& arguments) {
  OptionsResult result;
  Options& o = result.options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    // Takes the next argument and moves `i` onto it, so the loop's own step goes past it. `arg`
    // still refers to the option's name afterwards, which the later error messages rely on. An
    // empty argument counts as a missing value.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        result.error = arg + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    const PlainOption* plain = PlainOptionNamed(arg);
    if (plain != nullptr && plain->flag != nullptr) {
      o.*plain->flag = true;
      continue;
    }
    std::string v;
    // Flags have already moved on to the next argument, so a row found here is one that takes a
    // text.
    if (plain != nullptr) {
      if (!value(v)) return result;
      o.*plain->text = v;
      // A listing is not a game to look at; a script drives the game itself, and a window's
      // loop would leave it unplayed while the run still ended well.
      if (arg == "--list-nodes" || arg == "--script") o.headless = true;
    } else if (arg == "--frames") {
      if (!value(v)) return result;
      int n = 0;
      // A signed parse accepts "-5", hence the test of the sign. 0 is allowed.
      if (!ParseNumber(v, n) || n < 0) {
        result.error = "--frames needs a whole number of frames, got '" + v + "'";
        return result;
      }
      o.frames = n;
    } else if (arg == "--seed") {
      if (!value(v)) return result;
      if (!ParseNumber(v, o.seed)) {
        result.error = "--seed needs a whole number, got '" + v + "'";
        return result;
      }
      // Tells a seed of 0 that was asked for from the default 0.
      o.seedGiven = true;
    } else if (arg == "--window") {
      if (!value(v)) return result;
      // "405x720" splits at index 3 into "405" and "720". "x720" fails on its empty width, and
      // "405x720x2" on its height "720x2". The missing x is tested first, because npos is no
      // position to cut at. Both sides may be 100 to 16384, the ends included.
      const std::size_t x = v.find('x');
      int w = 0;
      int h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
          !ParseNumber(v.substr(x + 1), h) || w < 100 || h < 100 || w > 16384 || h > 16384) {
        result.error = "--window needs a size such as 405x720, got '" + v + "'";
        return result;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
  }
  // At most one conflict is reported. Naming PlayScene together with --preview is accepted, since
  // that is where the preview opens anyway.
  if (o.preview && o.dataDir) {
    result.error = "--preview plays on a scratch data folder of its own; leave out --data-dir";
  } else if (o.preview && o.scene && *o.scene != "PlayScene") {
    result.error = "--preview opens the conversation in PlayScene; leave out --scene";
  }
  return result;
}

}  // namespace unread
