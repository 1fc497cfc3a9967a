#include "app/harness/node_rects.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host_test_support.h"

namespace unread {
namespace {

// The line of the node at `path`, split at its tabs; empty when the node is not listed.
std::vector<std::string> LineOf(const std::string& described, const std::string& path) {
  std::istringstream lines(described);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(path + "\t")) continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    if (line.ends_with('\t')) fields.emplace_back();
    return fields;
  }
  return {};
}

class NodeRectsTest : public test::HostTest {
 protected:
  std::string Describe(const engine::CanvasViewport& viewport) {
    host_->Ui().LayoutNow();
    return NodeRects::Describe(host_->Engine(), viewport);
  }
};

TEST_F(NodeRectsTest, SaysWhereControlsAreAndWhetherATapWouldWorkThem) {
  StartGame(UNREAD_SOURCE_DIR "/assets", "TitleScene");
  // The canvas at half its size, with 10 pixels of bar on the left: the window's pixels.
  engine::CanvasViewport viewport = engine::CanvasViewport::Fit({540, 960}, {290, 480});
  ASSERT_FLOAT_EQ(viewport.offset.x, 10.0f);
  const engine::Rect start = harness_->Find("Title/Start")->Rect().rect;

  // The disclaimer lies over the title while it fades in; its own button does not react yet.
  std::vector<std::string> line = LineOf(Describe(viewport), "Title/Start");
  ASSERT_EQ(line.size(), 7u);
  EXPECT_EQ(line[1], std::to_string(std::lround(start.x / 2 + 10)));
  EXPECT_EQ(line[2], std::to_string(std::lround(start.y / 2)));
  EXPECT_EQ(line[3], std::to_string(std::lround(start.width / 2)));
  EXPECT_EQ(line[5], "0");
  EXPECT_EQ(LineOf(Describe(viewport), "Title/Disclaimer/Screen/Card/Accept").at(5), "0");

  harness_->Wait(2.5);
  EXPECT_EQ(LineOf(Describe(viewport), "Title/Disclaimer/Screen/Card/Accept").at(5), "1");
  Expect(harness_->Tap("Title/Disclaimer/Screen/Card/Accept"));
  const std::string after = Describe(viewport);
  EXPECT_EQ(LineOf(after, "Title/Start").at(5), "1");
  // Hidden nodes are not listed; plain nodes carry no control flag.
  EXPECT_TRUE(LineOf(after, "Title/Disclaimer/Screen").empty());
  EXPECT_EQ(LineOf(after, "Title").at(5), "-");
}

TEST_F(NodeRectsTest, ALabelIsShownOnItsLineWithItsBreaksWritten) {
  StartGame(UNREAD_SOURCE_DIR "/assets", "TitleScene");
  engine::SceneNode* start = harness_->Find("Title/Start");
  ASSERT_NE(start, nullptr);
  engine::Text& label = start->CreateChild("Probe").AddComponent<engine::Text>();
  label.text = "two\nlines\tand a tab";
  const std::vector<std::string> line =
      LineOf(Describe(engine::CanvasViewport::Fit({540, 960}, {540, 960})), "Title/Start/Probe");
  ASSERT_EQ(line.size(), 7u);
  EXPECT_EQ(line[6], "two\\nlines and a tab");
}

}  // namespace
}  // namespace unread
