#pragma once

#include "tests/engine/io/temp_dir.h"

namespace game::content_testing {

// A fresh folder for one test, removed afterwards: the one the engine's tests make.
using TempFolder = engine::testing::TempDir;

}  // namespace game::content_testing
