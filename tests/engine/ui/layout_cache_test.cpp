// A layout pass skips its sweeps when nothing it reads changed since its last run. Each case
// changes one input between two forced rebuilds of a chat's list; the rebuild must then give
// exactly what a pass with no memory of earlier runs gives, and the change must show.
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/layout_pass.h"
#include "engine/ui/layout_rebuilder.h"
#include "tests/engine/case_name.h"
#include "tests/engine/ui/ui_test_support.h"
#include "tests/fixtures/ui/chat_view.h"

namespace engine::testing {
namespace {

struct Chat {
  SceneNode* screen = nullptr;
  fixtures::ChatView view;
  std::vector<SceneNode*> rows;
};

// Every node's rectangle, in hierarchy order, with its name (so that a reordering shows).
std::vector<std::pair<std::string, Rect>> Snapshot(const SceneNode& node) {
  std::vector<std::pair<std::string, Rect>> out;
  // Held in a std::function and captured by reference so that the lambda can call itself. A node
  // is recorded before its children, which gives two snapshots of the same tree the same order.
  const std::function<void(const SceneNode&)> visit = [&](const SceneNode& at) {
    out.emplace_back(at.Name(), at.Rect().rect);
    for (const auto& child : at.Children()) visit(*child);
  };
  visit(node);
  return out;
}

// Compares the floats exactly, without a tolerance: a skipped sweep must leave the very numbers
// that a full one computes. A different length ends this function before the loop could index past
// the shorter list, but the calling test goes on.
void ExpectSame(const std::vector<std::pair<std::string, Rect>>& actual,
                const std::vector<std::pair<std::string, Rect>>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].first, expected[i].first) << i;
    const Rect& a = actual[i].second;
    const Rect& e = expected[i].second;
    EXPECT_TRUE(a.x == e.x && a.y == e.y && a.width == e.width && a.height == e.height)
        << actual[i].first << " #" << i << ": " << a.x << "," << a.y << " " << a.width << "x"
        << a.height << " instead of " << e.x << "," << e.y << " " << e.width << "x" << e.height;
  }
}

// Counts the direct children of the list's content, so after a case has removed or reordered a row
// the same index means another one.
SceneNode& Row(Chat& chat, std::size_t index) {
  return chat.view.content->Child(index);
}
Text& Body(Chat& chat, std::size_t index) {
  return *Row(chat, index).Find("Message/MessageText")->GetComponent<Text>();
}

// What a pass that never ran before makes of a list as the tree stands.
std::vector<std::pair<std::string, Rect>> FreshLayout(SceneNode& content) {
  // A new LayoutPass has no stored state, so it cannot skip anything. It works on the live tree
  // and overwrites its rectangles, so a snapshot meant for comparison has to be taken before this
  // call. The result starts three levels above the content's parent's child, at the screen, to
  // match Snapshot of the screen.
  LayoutPass fresh;
  fresh.Run(content, content.Parent()->Rect().rect, false);
  return Snapshot(*content.Parent()->Parent()->Parent());
}

struct Change {
  const char* name;
  std::function<void(Chat&)> apply;
  // Left out by the entries whose change must stay visible; it is set only where the layout owns
  // the value that was changed.
  bool undone = false;  // the rebuild puts back the layout from before
};
void PrintTo(const Change& change, std::ostream* out) {
  *out << change.name;
}

const Change kChanges[] = {
    {"text", [](Chat& c) { Body(c, 1).text += " And a few more words to wrap onto lines."; }},
    {"text to one shorter of the same width",
     [](Chat& c) { Body(c, 2).text = "I'm Mia, your team lead."; }},
    {"font size", [](Chat& c) { Body(c, 0).fontSize = 30; }},
    {"word wrap off", [](Chat& c) { Body(c, 2).wordWrap = false; }},
    // The frame's layout would have moved the list's parent.
    {"width of the view", [](Chat& c) { c.view.viewport->Rect().rect.width -= 120.0f; }},
    {"height of the view", [](Chat& c) { c.view.viewport->Rect().rect.height -= 200.0f; }},
    {"child added",
     [](Chat& c) { fixtures::AddBubble(c.view, "Mia", "One more thing before you go.", false); }},
    {"child removed", [](Chat& c) { Row(c, 1).SetParent(c.screen); }},
    {"children reordered", [](Chat& c) { Row(c, 0).SetAsLastSibling(); }},
    {"child deactivated", [](Chat& c) { Row(c, 2).SetActive(false); }},
    {"grandchild deactivated", [](Chat& c) { Row(c, 3).Find("Message/Info")->SetActive(false); }},
    {"child's rectangle moved by someone else",
     [](Chat& c) {
       // Overwrites a result of the layout, not an input to it. A pass that compared only its
       // inputs would see nothing new and leave the row at these numbers; the rebuild has to put
       // the old rectangle back.
       Row(c, 2).Rect().rect = {5.0f, 7.0f, 11.0f, 13.0f};
     },
     true},
    {"anchors of a child the group does not place",
     [](Chat& c) {
       // With ignoreLayout the group leaves the row alone, so the row's own anchors decide its
       // place, and these become an input that the pass has to watch.
       auto& free = Row(c, 1).AddComponent<LayoutElement>();
       free.ignoreLayout = true;
       Row(c, 1).Rect().anchorMin = {0.25f, 0.0f};
     }},
    {"layout element size",
     [](Chat& c) {
       Row(c, 0)
           .Find("Message/Info/ProfilePicture")
           ->GetComponent<LayoutElement>()
           ->preferredHeight = 60.0f;
     }},
    {"group spacing",
     [](Chat& c) { c.view.content->GetComponent<VerticalLayoutGroup>()->spacing = 30.0f; }},
    {"group padding",
     [](Chat& c) { Row(c, 0).GetComponent<HorizontalLayoutGroup>()->padding.left = 200.0f; }},
    {"group disabled",
     [](Chat& c) {
       // Disables the group inside the row and leaves its node active, so the node still takes
       // part in the layout around it.
       Row(c, 0).Find("Message")->GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
     }},
    {"fitter mode",
     [](Chat& c) {
       c.view.content->GetComponent<ContentSizeFitter>()->verticalFit = FitMode::Unconstrained;
     }},
    {"scrolled to the top", [](Chat& c) { c.view.scroll->ScrollToTop(); }},
};

class LayoutCache : public UiTest, public ::testing::WithParamInterface<Change> {
 protected:
  void SetUp() override {
    chat.screen = &fixtures::Stretch(fixtures::Child(canvas, "Dialogue"));
    chat.screen->Rect().offsetMin = {0, 80};
    chat.view = fixtures::MakeChatView(*chat.screen, true);
    // Twelve rows, alternating between the two speakers. The cases use rows 0 to 3, so there must
    // be at least four. The Frame at the end gives the viewport its rectangle, which the rebuilds
    // start from.
    for (std::size_t i = 0; i < 12; ++i)
      fixtures::AddBubble(chat.view, i % 2 == 0 ? "Mia" : "You", fixtures::SampleLine(i),
                          i % 2 == 1);
    Frame();
  }

  void Rebuild() { LayoutRebuilder::ForceRebuild(*chat.view.content); }
  std::vector<std::pair<std::string, Rect>> Fresh() { return FreshLayout(*chat.view.content); }

  Chat chat;
};

TEST_P(LayoutCache, ARebuildAfterAChangeMatchesAPassWithoutMemory) {
  Rebuild();
  Rebuild();  // the second finds nothing changed
  // Taken after the run that had nothing to do, so an entry marked as undone is compared with a
  // settled layout.
  const auto before = Snapshot(*chat.screen);
  GetParam().apply(chat);
  Rebuild();
  const auto rebuilt = Snapshot(*chat.screen);
  if (GetParam().undone) {
    ExpectSame(rebuilt, before);
  } else {
    // Guards the comparison below: a change without any effect would make the rebuild and the
    // fresh pass agree for no good reason.
    EXPECT_TRUE(rebuilt != before) << "the change did not show";
  }
  // The fresh pass runs last because it rewrites the tree; the rebuilt layout is already saved by
  // then.
  ExpectSame(Fresh(), rebuilt);
  // And the run after it, with nothing changed, keeps that layout.
  Rebuild();
  // The pass that remembers now runs on a tree that another pass wrote last, and must still leave
  // the same rectangles.
  ExpectSame(Snapshot(*chat.screen), rebuilt);
}

INSTANTIATE_TEST_SUITE_P(EachInput, LayoutCache, ::testing::ValuesIn(kChanges),
                         testing::CaseName());

// Looks for memory of one list being used for the other: the two have the same structure but
// different texts, and are rebuilt alternately.
TEST_F(UiTest, RebuildsOfTwoListsInTurnEachSeeTheirOwnChanges) {
  SceneNode& screen = fixtures::Stretch(fixtures::Child(canvas, "Dialogue"));
  fixtures::ChatView left = fixtures::MakeChatView(screen, false);
  fixtures::ChatView right = fixtures::MakeChatView(screen, false);
  // Gives each list one half of the screen's width.
  left.root->Rect().anchorMax.x = 0.5f;
  right.root->Rect().anchorMin.x = 0.5f;
  for (std::size_t i = 0; i < 3; ++i) {
    fixtures::AddBubble(left, "Mia", fixtures::SampleLine(i), false);
    fixtures::AddBubble(right, "You", fixtures::SampleLine(i + 3), true);
  }
  Frame();
  const auto expected = Snapshot(screen);
  // Six rebuilds in turn with nothing changed; the layout of the first frame must survive them
  // all.
  for (int round = 0; round < 3; ++round) {
    LayoutRebuilder::ForceRebuild(*left.content);
    LayoutRebuilder::ForceRebuild(*right.content);
  }
  ExpectSame(Snapshot(screen), expected);

  Text& body = *right.content->Child(0).Find("Message/MessageText")->GetComponent<Text>();
  body.text = "Short now.";
  // The unchanged left list is rebuilt first, so its run, which finds nothing new, comes between
  // the right list's change and the right list's own rebuild.
  LayoutRebuilder::ForceRebuild(*left.content);
  LayoutRebuilder::ForceRebuild(*right.content);
  const auto rebuilt = Snapshot(screen);
  EXPECT_NE(rebuilt, expected);
  // Lays out only the right list afresh, but the snapshot covers the whole screen, so a left list
  // that had moved in the rebuild would not by itself show as a difference here.
  ExpectSame(FreshLayout(*right.content), rebuilt);
}

}  // namespace
}  // namespace engine::testing
