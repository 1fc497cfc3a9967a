/*
 * Builds the moderation screen in code, adds it to a run and plays it through its thumbs buttons.
 * Pictures supplies the image sets, and Judge and PlayGame use a set's criteria to choose the
 * button to press. ShownIndex finds the picture on view in the set, so the play does not depend on
 * the order of the draw. The set given to these helpers must be the one the screen was built with.
 */
#include "tests/support/judge_scene.h"

#include <gtest/gtest.h>

#include "tests/support/scene_parts.h"

namespace game::messaging_test {

Pictures::Pictures(test::Disk& disk, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string key = "Moderation/P" + std::to_string(i);
    disk.AddPicture(key);
    catalogue.Add(engine::AssetKind::Picture, key, "/nowhere/" + key + ".png");
  }
}

// The set points at pictures found in this object's catalogue, so keep the object alive while its
// sets are in use, and ask for no more images than it was made with. `criteria` needs an entry for
// each image, since Judge looks it up by index.
std::shared_ptr<const ImageSetSO> Pictures::Set(int images, std::vector<bool> criteria) const {
  auto set = std::make_shared<ImageSetSO>();
  set->name = "Queue";
  for (int i = 0; i < images; ++i)
    set->images.push_back(catalogue.FindPicture("Moderation/P" + std::to_string(i)));
  set->criteria = std::move(criteria);
  return set;
}

std::shared_ptr<const ImageSetSO> Pictures::Set(int images) const {
  std::vector<bool> criteria;
  // Three images get true, false, true.
  for (int i = 0; i < images; ++i) criteria.push_back(i % 2 == 0);
  return Set(images, criteria);
}

JudgeScreen AddJudgeScreen(engine::Scene& scene, std::shared_ptr<const ImageSetSO> imageSet,
                           std::shared_ptr<const MessageSO> conversation) {
  JudgeScreen s;
  engine::SceneNode& screen = scene.CreateNode("Judge");
  s.hint = screen.CreateChild("Hint").AddComponent<engine::Text>();
  s.picture = screen.CreateChild("Picture").AddComponent<engine::Image>();
  s.index = screen.CreateChild("Counter").AddComponent<engine::Text>();
  engine::Image& star = screen.CreateChild("Star").AddComponent<engine::Image>();
  star.imageType = engine::ImageType::Filled;
  s.star = star;
  s.result = star.Node().CreateChild("Percent").AddComponent<engine::Text>();
  s.continueObject = screen.CreateChild("Continue");
  s.up = screen.CreateChild("ThumbsUp").AddComponent<engine::Button>();
  s.down = screen.CreateChild("ThumbsDown").AddComponent<engine::Button>();
  engine::SceneNode& panel = screen.CreateChild("Results");
  s.panel = panel;
  s.heading = panel.CreateChild("Heading").AddComponent<engine::Text>();
  engine::SceneNode& button = panel.CreateChild("Button");
  s.resultsButton = button.AddComponent<engine::Button>();
  s.buttonLabel = button.CreateChild("Label").AddComponent<engine::Text>();
  s.navigation = panel.AddComponent<SwitchState>();

  Content& game = scene.CreateNode("Content").AddComponent<Content>();
  game.currentMessageSO = std::move(conversation);
  game.imageSet = std::move(imageSet);
  game.starFillImage = s.star;
  // The game gets the whole results panel here, not just the button inside it.
  game.replayButtonContainer = s.panel;
  test::WireJudge(game, {s.hint, s.index, s.result, s.picture, s.continueObject, s.up, s.down});
  s.game = game;
  return s;
}

JudgeScreen StartJudge(test::GameRun& run, std::shared_ptr<const ImageSetSO> imageSet,
                       std::shared_ptr<const MessageSO> conversation) {
  JudgeScreen screen;
  run.AddScene([&](engine::Scene& scene) {
    // Moving the captured pointers works because AddScene calls the builder once, before it
    // returns.
    screen = AddJudgeScreen(scene, std::move(imageSet), std::move(conversation));
  });
  run.Step();
  return screen;
}

int ShownIndex(const JudgeScreen& screen, const ImageSetSO& set) {
  // Compares the picture pointers, so a picture that is in the set twice gives its first index.
  for (std::size_t i = 0; i < set.images.size(); ++i)
    if (set.images[i] == screen.picture->picture) return static_cast<int>(i);
  ADD_FAILURE() << "the picture on show is not in the set";
  return -1;
}

void Judge(const JudgeScreen& screen, const ImageSetSO& set, bool right) {
  const int shown = ShownIndex(screen, set);
  // A true criterion means thumbs up is right. With a false one, a right answer presses down and a
  // wrong one presses up. If no picture matched, the index of -1 becomes a huge number and at()
  // throws.
  const bool up = set.criteria.at(static_cast<std::size_t>(shown)) == right;
  (up ? screen.up : screen.down)->Press();
}

std::vector<int> PlayGame(const JudgeScreen& screen, const ImageSetSO& set, int wrong) {
  std::vector<int> order;
  for (std::size_t i = 0; i < set.images.size(); ++i) {
    order.push_back(ShownIndex(screen, set));
    // With 5 pictures and `wrong` 2, the first two are misjudged and the other three judged
    // rightly. No frame runs between judgements, so each press must bring up the next picture at
    // once.
    Judge(screen, set, static_cast<int>(i) >= wrong);
  }
  return order;
}

}  // namespace game::messaging_test
