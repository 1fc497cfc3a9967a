// The overview of a large story, drawn by `graph --svg` and rendered by librsvg as a designer
// would open it: the picture stays under a height that image viewers and renderers take, and
// at 100% every conversation's name is drawn in its own box, at a size that reads, with no box
// over another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "tool_run.h"

namespace game {
namespace {

#ifdef UNREAD_CONTENT_EXE

namespace fs = std::filesystem;

constexpr int kConversations = 200;
constexpr std::uint32_t kMostPixelsTall = 8000;
// A name at this many pixels or more reads at 100% (the phone's own smallest text is 12).
constexpr double kReadablePixels = 12.0;

// A generated story: conversation i requires the one before it (a chain), or up to two of the
// ones before it picked at random (seeded, so every run maps the same story).
void WriteStory(const fs::path& assets, bool chain) {
  fs::create_directories(assets / "content/characters");
  fs::create_directories(assets / "content/conversations");
  std::ofstream(assets / "content/characters/Mia.yaml") << "characterName: Mia\n";
  std::mt19937 random(7);
  for (int i = 0; i < kConversations; ++i) {
    std::vector<int> before;
    const auto count = i == 0 ? 0u : chain ? 1u : static_cast<unsigned>(random() % 3u);
    for (unsigned k = 0; k < count; ++k)
      before.push_back(chain ? i - 1 : static_cast<int>(random() % static_cast<unsigned>(i)));
    std::sort(before.begin(), before.end());
    before.erase(std::unique(before.begin(), before.end()), before.end());
    std::string requirements;
    for (const int b : before)
      requirements += (requirements.empty() ? "" : ", ") + ("Talk" + std::to_string(b));
    std::ofstream(assets / ("content/conversations/Talk" + std::to_string(i) + ".yaml"))
        << "characterSO: Mia\n"
        << (requirements.empty() ? "" : "messageRequirements: [" + requirements + "]\n")
        << "dialogueSO: {messages: [{messageText: Hi}]}\n";
  }
}

// The number after `name="` in `text` from `from` on, or -1.
double Attribute(const std::string& text, const std::string& name, std::size_t from = 0) {
  const std::size_t at = text.find(" " + name + "=\"", from);
  if (at == std::string::npos) return -1;
  return std::stod(text.substr(at + name.size() + 3));
}

struct Box {
  double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
  bool Holds(double x, double y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
};

// The box of a node: every coordinate pair of its outline (a polygon's points or a rounded
// rectangle's path).
Box Outline(const std::string& node) {
  Box box;
  std::size_t at = node.find(" d=\"");
  if (at == std::string::npos) at = node.find(" points=\"");
  if (at == std::string::npos) return box;
  at = node.find('"', at) + 1;
  const std::string coordinates = node.substr(at, node.find('"', at) - at);
  std::vector<double> numbers;
  for (std::size_t i = 0; i < coordinates.size();) {
    const char c = coordinates[i];
    if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
      std::size_t used = 0;
      numbers.push_back(std::stod(coordinates.substr(i), &used));
      i += used;
    } else {
      ++i;
    }
  }
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
    box.left = std::min(box.left, numbers[i]);
    box.right = std::max(box.right, numbers[i]);
    box.top = std::min(box.top, numbers[i + 1]);
    box.bottom = std::max(box.bottom, numbers[i + 1]);
  }
  return box;
}

struct DrawnName {
  Box box;
  double fontSize = -1;  // in the drawing's units; -1 when the name is not written in the box
  double x = 0, y = 0;
};

// Each conversation node of the SVG, by the name in its title.
std::map<std::string, DrawnName> Nodes(const std::string& svg) {
  std::map<std::string, DrawnName> nodes;
  for (std::size_t at = svg.find("class=\"node\""); at != std::string::npos;
       at = svg.find("class=\"node\"", at + 1)) {
    const std::string node = svg.substr(at, svg.find("</g>", at) - at);
    const std::size_t title = node.find("<title>") + 7;
    const std::string name = node.substr(title, node.find("</title>") - title);
    DrawnName drawn;
    drawn.box = Outline(node);
    const std::size_t text = node.find(">" + name + "</text>");
    if (text != std::string::npos) {
      const std::size_t open = node.rfind("<text", text);
      drawn.fontSize = Attribute(node, "font-size", open);
      drawn.x = Attribute(node, "x", open);
      drawn.y = Attribute(node, "y", open);
    }
    nodes[name] = drawn;
  }
  return nodes;
}

// A PNG's height, from its header.
std::uint32_t PngHeight(const std::string& png) {
  if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0) return 0;
  std::uint32_t height = 0;
  for (std::size_t i = 20; i < 24; ++i) height = height * 256 + static_cast<unsigned char>(png[i]);
  return height;
}

TEST(StoryMapRender, TwoHundredConversationsRenderShortEnoughWithEveryNameReadable) {
  const fs::path rsvg = content_testing::ProgramOnPath("rsvg-convert");
  if (rsvg.empty())
    GTEST_SKIP() << "rsvg-convert is not installed (Debian's librsvg2-bin; "
                    "scripts/install-deps.sh installs it)";
  if (content_testing::ProgramOnPath("dot").empty())
    GTEST_SKIP() << "Graphviz's dot is not installed";
  // Requirements at random, then a chain: the map grows in breadth, then in depth.
  for (const bool chain : {false, true}) {
    SCOPED_TRACE(chain ? "a chain" : "up to two requirements each");
    content_testing::TempFolder work;
    WriteStory(work.Path() / "assets", chain);
    const content_testing::ToolRun map =
        content_testing::RunTool({"graph", "--svg", "map.svg"}, work.Path());
    ASSERT_EQ(map.exitCode, 0) << map.err;
    const content_testing::ToolRun render =
        content_testing::RunProgram({rsvg.string(), "map.svg", "-o", "map.png"}, work.Path());
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const std::string svg = content_testing::ReadFile(work.Path() / "map.svg");
    const std::uint32_t height = PngHeight(content_testing::ReadFile(work.Path() / "map.png"));
    EXPECT_GT(height, 0u);
    EXPECT_LE(height, kMostPixelsTall);
    // Pixels of the PNG per unit of the drawing.
    const std::size_t viewBox = svg.find("viewBox=\"");
    ASSERT_NE(viewBox, std::string::npos);
    double numbers[4] = {};
    std::istringstream(svg.substr(viewBox + 9)) >> numbers[0] >> numbers[1] >> numbers[2] >>
        numbers[3];
    ASSERT_GT(numbers[3], 0);
    const double scale = height / numbers[3];

    const std::map<std::string, DrawnName> nodes = Nodes(svg);
    std::vector<const DrawnName*> drawn;
    for (int i = 0; i < kConversations; ++i) {
      const std::string name = "Talk" + std::to_string(i);
      const auto it = nodes.find(name);
      ASSERT_NE(it, nodes.end()) << name << " has no box";
      const DrawnName& node = it->second;
      ASSERT_GT(node.fontSize, 0) << name << " is not written in its box";
      EXPECT_GE(node.fontSize * scale, kReadablePixels) << name;
      EXPECT_TRUE(node.box.Holds(node.x, node.y)) << name << " is written outside its box";
      drawn.push_back(&node);
    }
    for (std::size_t a = 0; a < drawn.size(); ++a)
      for (std::size_t b = a + 1; b < drawn.size(); ++b)
        EXPECT_FALSE(drawn[a]->box.Overlaps(drawn[b]->box)) << "Talk" << a << " and Talk" << b;
  }
}

#endif  // UNREAD_CONTENT_EXE

}  // namespace
}  // namespace game
