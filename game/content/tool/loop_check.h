#pragma once

#include <vector>

#include "engine/data/scene_loader.h"
#include "game/content/tool/content_check.h"

namespace game {

// The loops that scene and template files build, by file and line, each once: control events
// whose calls raise each other round (a button that presses itself would never finish a tap)
// and templates whose components name their own template to copy, directly or round a ring
// (each copy would make another). Errors the game plays on with a warning: at run time it
// refuses the repeated event and stops the copies at engine::Engine::kMaxCopyDepth, each with
// an error line. Looks at the files `scenes` has read (after SceneLoader::ReadAllFiles).
std::vector<ContentFinding> CheckDataLoops(engine::SceneLoader& scenes);

}  // namespace game
