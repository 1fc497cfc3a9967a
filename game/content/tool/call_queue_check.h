#pragma once

#include <vector>

#include "game/content/content_library.h"
#include "game/content/tool/content_check.h"

namespace game {

// The phone keeps one queued call: a call queued while another is still waiting to ring is
// dropped. So of two conversations that both queue a call, one must require the other
// (through others or an answer), or the player can complete both before either call rings and
// miss one. Each such pair is a warning at the later one (by name), naming both conversations
// and the calls at stake.
std::vector<ContentFinding> CheckCallQueue(const ContentLibrary& library);

}  // namespace game
