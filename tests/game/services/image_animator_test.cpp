/*
 * Plays a picture animation frame by frame and checks which picture the image widget shows.
 * StartAnimating builds the widget with an authored picture and an animator over some of the
 * fixture's four, Shown turns the current picture into an index, and Changes records the frame of
 * each switch. The tests cover timing, looping, random starts, a stopped clock, manual indices and
 * empty or invalid input.
 */
#include "game/services/behaviours/image_animator.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/image.h"
#include "tests/support/game_test.h"

namespace game {
namespace {

class ImageAnimatorTest : public test::BehaviourTest {
 protected:
  ImageAnimatorTest() {
    for (std::size_t i = 0; i < pictures_.size(); ++i)
      pictures_[i].key = "UI/Dots" + std::to_string(i);
  }

  // An image widget with the animator on its node, over `count` of the four pictures.
  void StartAnimating(int count, const std::function<void(ImageAnimator&)>& edit = {},
                      double step = kStep) {
    Start(
        [&](engine::Scene& scene) {
          engine::SceneNode& node = scene.CreateNode("Dots");
          image_ = node.AddComponent<engine::Image>();
          // The authored picture is none of the four, so Shown gives -1 for as long as the
          // animator has drawn nothing.
          image_->picture = &authored_;
          animator_ = node.AddComponent<ImageAnimator>();
          for (int i = 0; i < count; ++i)
            animator_->sprites.push_back(&pictures_[static_cast<std::size_t>(i)]);
          // The edit comes last so that a test can override anything set above before the
          // animation starts.
          if (edit) edit(*animator_);
        },
        step);
  }

  // The picture shown: its index among the four, or -1 for the authored one.
  int Shown() const {
    for (std::size_t i = 0; i < pictures_.size(); ++i)
      if (image_->picture == &pictures_[i]) return static_cast<int>(i);
    return -1;
  }

  // Each change of picture over `frames` frames from the start frame on: (frame, picture).
  std::vector<std::pair<int, int>> Changes(int frames) {
    std::vector<std::pair<int, int>> changes;
    // Starting from -1 means the authored picture is not recorded as a change; a first entry at
    // frame 0 shows that the animator drew on the start frame.
    int last = -1;
    for (int frame = 0; frame < frames; ++frame) {
      if (frame > 0) Frame();
      if (Shown() != last) changes.emplace_back(frame, Shown());
      last = Shown();
    }
    return changes;
  }

  // The animator holds plain pointers into this array, so the pictures live in the fixture, beyond
  // any single animation.
  std::array<engine::PictureAsset, 4> pictures_;
  engine::PictureAsset authored_;
  engine::Ref<engine::Image> image_;
  engine::Ref<ImageAnimator> animator_;
};

TEST_F(ImageAnimatorTest, FramesStepEveryTwelfthOfASecondLoopingOrStoppingOnTheLast) {
  struct Case {
    const char* name;
    bool loop;
    float speed;
    double step;
    std::vector<std::pair<int, int>> changes;
  };
  // A twelfth of a second is 5 frames at 60 a second, hence switches at 5, 10 and 15. At 30 a
  // second it is 2.5 frames, which also rounds up to 3.
  const std::vector<Case> cases = {
      {"looping", true, 1.0f, 1.0 / 60.0, {{0, 0}, {5, 1}, {10, 2}, {15, 3}, {20, 0}, {25, 1}}},
      {"once", false, 1.0f, 1.0 / 60.0, {{0, 0}, {5, 1}, {10, 2}, {15, 3}}},
      // 2.5 frames a picture: the surplus is dropped, so every third frame.
      {"twice as fast", true, 2.0f, 1.0 / 60.0, {{0, 0}, {3, 1}, {6, 2}, {9, 3}, {12, 0}}},
      {"at 30 frames a second", true, 1.0f, 1.0 / 30.0, {{0, 0}, {3, 1}, {6, 2}, {9, 3}, {12, 0}}},
      {"standing still", true, 0.0f, 1.0 / 60.0, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAnimating(
        4,
        [&](ImageAnimator& animator) {
          animator.loop = c.loop;
          animator.speedModifier = c.speed;
        },
        c.step);
    // The 20 extra frames would expose a switch after the last picture: the run that ends at frame
    // 15 is watched up to frame 34.
    const int frames = c.changes.back().first + 20;
    std::vector<std::pair<int, int>> changes = Changes(frames);
    // A looping run goes on switching during the extra frames, so the surplus is cut; the run that
    // stops is compared in full.
    if (c.loop && changes.size() > c.changes.size()) changes.resize(c.changes.size());
    EXPECT_EQ(changes, c.changes);
    Engine().Destroy(animator_->Node());
    Frame();
  }
}

TEST_F(ImageAnimatorTest, ARandomStartIsAnyPictureButTheLast) {
  std::set<int> starts;
  // With 200 starts, missing one of three equally likely pictures is practically impossible, so
  // the comparison below can ask for exactly this set.
  for (int run = 0; run < 200; ++run) {
    StartAnimating(4, [](ImageAnimator& animator) { animator.randomStartingFrame = true; });
    starts.insert(Shown());
    Engine().Destroy(animator_->Node());
    Frame();
  }
  EXPECT_EQ(starts, (std::set<int>{0, 1, 2}));

  // Leaving out the last of one picture would leave no choice at all, so this case has to fall
  // back to index 0.
  StartAnimating(1, [](ImageAnimator& animator) { animator.randomStartingFrame = true; });
  EXPECT_EQ(Shown(), 0) << "with one picture the start is that picture";
}

TEST_F(ImageAnimatorTest, CreatedWhileTheGameStandsStillItWaitsThenShowsItsStartAtOnce) {
  Engine().Clock().SetTimeScale(0.0);
  StartAnimating(4);
  Frames(30);
  // No game time has passed since creation, so even the start picture has not been drawn.
  EXPECT_EQ(Shown(), -1);
  Engine().Clock().SetTimeScale(1.0);
  Frame();
  EXPECT_EQ(Shown(), 0);
  Engine().Clock().SetTimeScale(0.0);
  Frames(30);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(ImageAnimatorTest, SetIndexAndDrawPickThePicture) {
  StartAnimating(4, [](ImageAnimator& animator) { animator.loop = false; });
  // Well past the last switch at frame 15, so the animation has ended before the index is changed.
  Frames(60);
  EXPECT_EQ(Shown(), 3) << "ended";
  animator_->SetIndex(1);
  animator_->Draw();
  EXPECT_EQ(Shown(), 1) << "at once, without advancing";
  // A step draws the current index and then moves it on, so the first step repeats picture 1 and
  // only the second reaches 2.
  Frames(5);
  EXPECT_EQ(Shown(), 1) << "the next step shows the index set";
  Frames(5);
  EXPECT_EQ(Shown(), 2) << "and the ended animation plays on";
}

TEST_F(ImageAnimatorTest, AnIndexOutsideThePicturesOrNoPicturesShowNothingAndNeverFail) {
  struct Case {
    const char* name;
    int pictures;
    bool loop;
    int index;
    int shownAfterwards;  // after a few steps; -1: still the authored picture
  };
  // Looping, a bad index restarts at 0 and does not wrap: 9 over four pictures gives 0, not 1.
  // Without looping it counts as ended, so nothing is drawn.
  const std::vector<Case> cases = {
      {"no pictures, looping", 0, true, 0, -1},
      {"no pictures, once", 0, false, 0, -1},
      {"beyond the end, looping: starts again", 4, true, 9, 0},
      {"below zero, looping: starts again", 4, true, -3, 0},
      {"beyond the end, once: ended", 4, false, 9, -1},
      {"below zero, once: ended", 4, false, -3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAnimating(c.pictures, [&](ImageAnimator& animator) {
      animator.loop = c.loop;
      animator.m_Index = c.index;
    });
    EXPECT_EQ(Shown(), -1) << "the start frame shows nothing";
    // Six frames are enough for one step of five, the first chance to recover from a bad index.
    Frames(6);
    EXPECT_EQ(Shown(), c.shownAfterwards);
    if (c.shownAfterwards == -1) {
      animator_->Draw();
      EXPECT_EQ(Shown(), -1) << "nor does Draw";
    }
    Engine().Destroy(animator_->Node());
    Frame();
  }
}

TEST_F(ImageAnimatorTest, AnAssignedWidgetIsUsedAndWithoutAnyItStillRuns) {
  engine::Ref<engine::Image> other;
  Start([&](engine::Scene& scene) {
    other = scene.CreateNode("Other").AddComponent<engine::Image>();
    animator_ = scene.CreateNode("Animator").AddComponent<ImageAnimator>();
    animator_->sprites = {&pictures_[0], &pictures_[1]};
    // The animator's own node carries no image, so the picture can only appear on the widget
    // assigned here.
    animator_->spriteRenderer = other;
    // This one has neither an image on its node nor an assigned widget; it only has to survive the
    // frames below.
    ImageAnimator& bare = scene.CreateNode("Bare").AddComponent<ImageAnimator>();
    bare.sprites = {&pictures_[0]};
  });
  Frames(5);
  EXPECT_EQ(other->picture, &pictures_[1]);
}

}  // namespace
}  // namespace game
