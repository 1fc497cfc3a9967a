#pragma once

#include <string>

#include "engine/core/scene_node.h"
#include "tests/support/game_run.h"
#include "tests/support/quiet_log.h"
#include "tests/support/test_disk.h"

namespace game::test {

// One of the game's templates placed on a phone-sized screen over the game's own assets, past
// its first frame and laid out, to be used through pointer input: a run whose scene is
//   Screen (canvas, dark background) / <the template at `rect`, as a scene file writes it>
class PlacedTemplate {
 public:
  PlacedTemplate(const std::string& key, const std::string& rect);

  // The node at `path` below the screen; a test failure when there is none.
  engine::SceneNode& Node(const std::string& path);
  // Taps the node's centre, or a point at `fraction` of its width.
  void Tap(const std::string& path, float fraction = 0.5f) {
    run.Tap("Screen/" + path, fraction, kStep);
  }
  void Step() { run.Frame(kStep); }

  static constexpr double kStep = 1.0 / 60.0;

  QuietLog log;
  Disk disk;
  GameRun run{disk, RunOptions().WithBundledAssets()};

 private:
  engine::SceneNode missing_;
};

}  // namespace game::test
