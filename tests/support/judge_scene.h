#pragma once

// The moderation game as a play scene holds it: the judge screen's widgets, its results panel
// (heading, one button with its label, a navigation handler) and the game on its own node,
// with the thumbs bound to it as the scene data binds them, on a run of the game.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/image_set_so.h"
#include "game/content/message_so.h"
#include "game/flow/switch_state.h"
#include "game/messaging/content.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_disk.h"

namespace game::messaging_test {

using test::GameRun;
using test::kFrame;
using test::QuietLog;

// The moderation tests' runs: seeded 7 unless a test says otherwise, so a draw is the same on
// every run.
inline test::RunOptions Seeded(std::uint64_t seed = 7) {
  return test::RunOptions().WithSeed(seed);
}

// Pictures "Moderation/P0", "Moderation/P1", ... for the image sets (records), also on the
// disk so that runs over it ship them.
class Pictures {
 public:
  Pictures(test::Disk& disk, int count);
  // A set of the first `images` pictures; `criteria` as given.
  std::shared_ptr<const ImageSetSO> Set(int images, std::vector<bool> criteria) const;
  // Alternating criteria, thumbs up right for even pictures.
  std::shared_ptr<const ImageSetSO> Set(int images) const;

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

JudgeScreen AddJudgeScreen(engine::Scene& scene, std::shared_ptr<const ImageSetSO> imageSet,
                           std::shared_ptr<const MessageSO> conversation);

// The judge screen in a first scene of `run`, past its first frame.
JudgeScreen StartJudge(test::GameRun& run, std::shared_ptr<const ImageSetSO> imageSet,
                       std::shared_ptr<const MessageSO> conversation = Conversation("FirstShift"));

// The index of the picture on show, found from the picture itself.
int ShownIndex(const JudgeScreen& screen, const ImageSetSO& set);

// Judges the picture on show, rightly or wrongly, through its thumbs button.
void Judge(const JudgeScreen& screen, const ImageSetSO& set, bool right);

// Plays a whole game with `wrong` wrong judgements first; returns the pictures in the order
// they were shown.
std::vector<int> PlayGame(const JudgeScreen& screen, const ImageSetSO& set, int wrong);

}  // namespace game::messaging_test
