// The update phase goes only through components whose class has a per-frame step, in the
// order a walk of the scenes would give, however that order came about.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;

// A class with lifecycle steps but no per-frame step of its own.
class Plain : public Component {
 protected:
  void OnStart() override { ++starts; }

 public:
  int starts = 0;
};

TEST(UpdateListTest, OnlyClassesWithAPerFrameStepAreVisitedEachFrame) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  for (int i = 0; i < 50; ++i) scene.CreateNode("Plain" + std::to_string(i)).AddComponent<Plain>();
  scene.CreateNode("A").AddComponent<Recorder>(journal, "A");
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(engine.UpdateListSize(), 1u);
  // Plain components made later are left out from the start, and still start.
  Plain& late = scene.CreateNode("Late").AddComponent<Plain>();
  engine.Step(kFrame);
  EXPECT_EQ(late.starts, 1);
  EXPECT_EQ(engine.UpdateListSize(), 1u);
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "A.Update"), 3);
}

struct Reorder {
  const char* name;
  void (*apply)(Scene&);
  std::vector<std::string> updates;
};
void PrintTo(const Reorder& reorder, std::ostream* out) {
  *out << reorder.name;
}

const Reorder kReorders[] = {
    {"moved to last sibling",
     [](Scene& s) { s.Find("A")->SetAsLastSibling(); },
     {"B.Update", "B/C.Update", "A.Update"}},
    {"moved under another parent",
     [](Scene& s) { s.Find("A")->SetParent(s.Find("B/C")); },
     {"B.Update", "B/C.Update", "A.Update"}},
    {"moved to the top",
     [](Scene& s) { s.Find("B/C")->SetParent(nullptr); },
     {"A.Update", "B.Update", "B/C.Update"}},
    {"deactivated and back",
     [](Scene& s) {
       s.Find("A")->SetActive(false);
       s.Find("A")->SetActive(true);
     },
     {"A.Update", "B.Update", "B/C.Update"}},
    {"disabled",
     [](Scene& s) { s.Find("B")->GetComponent<Recorder>()->SetEnabled(false); },
     {"A.Update", "B/C.Update"}},
};

class UpdateOrder : public ::testing::TestWithParam<Reorder> {};

TEST_P(UpdateOrder, FollowsTheTreeAsItNowStands) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  scene.CreateNode("A").AddComponent<Recorder>(journal, "A");
  SceneNode& b = scene.CreateNode("B");
  b.AddComponent<Recorder>(journal, "B");
  b.CreateChild("C").AddComponent<Recorder>(journal, "B/C");
  engine.Step(kFrame);
  GetParam().apply(scene);
  journal->clear();
  engine.Step(kFrame);
  std::vector<std::string> updates;
  for (const std::string& entry : *journal)
    if (entry.ends_with(".Update")) updates.push_back(entry);
  EXPECT_EQ(updates, GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(EachChange, UpdateOrder, ::testing::ValuesIn(kReorders));

TEST(UpdateListTest, AComponentDestroyedDuringTheFrameIsNotVisitedAfterwards) {
  auto journal = NewJournal();
  Engine engine;
  Scene& scene = engine.CreateScene("S");
  Recorder& a = scene.CreateNode("A").AddComponent<Recorder>(journal, "A");
  Recorder& b = scene.CreateNode("B").AddComponent<Recorder>(journal, "B");
  engine.Step(kFrame);
  a.onUpdate = [&](Recorder&) { engine.Destroy(b); };
  journal->clear();
  engine.Step(kFrame);  // B is still counted until the end of this frame
  a.onUpdate = nullptr;
  engine.Step(kFrame);
  EXPECT_THAT(*journal, ElementsAre("A.Update", "B.Update", "B.Disable", "B.Destroy", "A.Update"));
}

}  // namespace
}  // namespace engine::testing
