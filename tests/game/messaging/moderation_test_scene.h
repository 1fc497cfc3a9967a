#pragma once

// The moderation game as a play scene holds it: the judge screen's widgets, its results panel
// (heading, one button with its label, a navigation handler) and the game on its own node,
// with the thumbs bound to it as the scene data binds them, on the rig's run of the game
// (tests/support), seeded 7 unless a test says otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/transition_effect.h"
#include "game/content/image_set_so.h"
#include "game/content/message_so.h"
#include "game/flow/switch_state.h"
#include "game/messaging/content.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/scene_parts.h"
#include "tests/support/test_disk.h"

namespace game::moderation_test {

using test::kFrame;
using test::QuietLog;

// Pictures "Moderation/P0", "Moderation/P1", ... for the image sets (records), also on the
// disk so that runs over it ship them.
class Pictures {
 public:
  Pictures(test::Disk& disk, int count) {
    for (int i = 0; i < count; ++i) {
      const std::string key = "Moderation/P" + std::to_string(i);
      disk.AddPicture(key);
      catalogue.Add(engine::AssetKind::Picture, key, "/nowhere/" + key + ".png");
    }
  }
  // A set of the first `images` pictures; `criteria` as given.
  std::shared_ptr<const ImageSetSO> Set(int images, std::vector<bool> criteria) const {
    auto set = std::make_shared<ImageSetSO>();
    set->name = "Queue";
    for (int i = 0; i < images; ++i)
      set->images.push_back(catalogue.FindPicture("Moderation/P" + std::to_string(i)));
    set->criteria = std::move(criteria);
    return set;
  }
  // Alternating criteria, thumbs up right for even pictures.
  std::shared_ptr<const ImageSetSO> Set(int images) const {
    std::vector<bool> criteria;
    for (int i = 0; i < images; ++i) criteria.push_back(i % 2 == 0);
    return Set(images, criteria);
  }

  engine::AssetCatalogue catalogue;
};

inline std::shared_ptr<const MessageSO> Conversation(const std::string& name) {
  auto record = std::make_shared<MessageSO>();
  record->name = name;
  return record;
}

struct JudgeScreen {
  engine::Ref<Content> game;
  engine::Ref<engine::Text> hint, index, result, heading, buttonLabel;
  engine::Ref<engine::Image> picture, star;
  engine::Ref<engine::SceneNode> continueObject, panel;
  engine::Ref<engine::Button> up, down, resultsButton;
  engine::Ref<SwitchState> navigation;
};

inline JudgeScreen AddJudgeScreen(engine::Scene& scene, std::shared_ptr<const ImageSetSO> imageSet,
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
  game.replayButtonContainer = s.panel;
  test::WireJudge(game, {s.hint, s.index, s.result, s.picture, s.continueObject, s.up, s.down});
  s.game = game;
  return s;
}

// One start of the game, seeded 7 unless a test says otherwise.
class GameRun : public test::GameRun {
 public:
  explicit GameRun(const test::Disk& disk, std::uint64_t seed = 7)
      : test::GameRun(disk, test::RunOptions().WithSeed(seed)) {}

  // The judge screen in a first scene, past its first frame.
  JudgeScreen Start(std::shared_ptr<const ImageSetSO> imageSet,
                    std::shared_ptr<const MessageSO> conversation = Conversation("FirstShift")) {
    JudgeScreen screen;
    AddScene([&](engine::Scene& scene) {
      screen = AddJudgeScreen(scene, std::move(imageSet), std::move(conversation));
    });
    Step();
    return screen;
  }
};

// The index of the picture on show, found from the picture itself.
inline int ShownIndex(const JudgeScreen& screen, const ImageSetSO& set) {
  for (std::size_t i = 0; i < set.images.size(); ++i)
    if (set.images[i] == screen.picture->picture) return static_cast<int>(i);
  ADD_FAILURE() << "the picture on show is not in the set";
  return -1;
}

// Judges the picture on show, rightly or wrongly, through its thumbs button.
inline void Judge(const JudgeScreen& screen, const ImageSetSO& set, bool right) {
  const int shown = ShownIndex(screen, set);
  const bool up = set.criteria.at(static_cast<std::size_t>(shown)) == right;
  (up ? screen.up : screen.down)->Press();
}

// Plays a whole game with `wrong` wrong judgements first; returns the pictures in the order
// they were shown.
inline std::vector<int> PlayGame(const JudgeScreen& screen, const ImageSetSO& set, int wrong) {
  std::vector<int> order;
  for (std::size_t i = 0; i < set.images.size(); ++i) {
    order.push_back(ShownIndex(screen, set));
    Judge(screen, set, static_cast<int>(i) >= wrong);
  }
  return order;
}

}  // namespace game::moderation_test
