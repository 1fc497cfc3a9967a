#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/scene.h"
#include "tests/support/game_run.h"

namespace game::test {

// A kept manager met again: the title scene loads (one frame), `between` runs on the first
// rig, then the play scene loads (two frames: the newcomer's manager gives way in the first).
// `build` makes one rig a load, both scenes alike. False, after a test failure, unless both
// loads started and built a rig each.
template <class Rig>
bool LoadTitleThenPlay(GameRun& run, std::vector<Rig>& rigs,
                       const std::function<Rig(engine::Scene&)>& build,
                       const std::function<void(Rig&)>& between) {
  const auto add = [&rigs, build](engine::Scene& scene) { rigs.push_back(build(scene)); };
  run.Scenes().builders["TitleScene"] = add;
  run.Scenes().builders["PlayScene"] = add;
  if (!run.Engine().LoadSceneAsync("TitleScene")) {
    ADD_FAILURE() << "the title scene does not load";
    return false;
  }
  run.Step();
  if (rigs.size() != 1u) {
    ADD_FAILURE() << "the title scene built " << rigs.size() << " rigs, not one";
    return false;
  }
  between(rigs[0]);
  if (!run.Engine().LoadSceneAsync("PlayScene")) {
    ADD_FAILURE() << "the play scene does not load";
    return false;
  }
  run.Step(2);
  if (rigs.size() != 2u) {
    ADD_FAILURE() << "the two scenes built " << rigs.size() << " rigs, not two";
    return false;
  }
  return true;
}

}  // namespace game::test
