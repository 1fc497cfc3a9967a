#pragma once

#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/content_library.h"
#include "game/content/tool/content_check.h"

namespace game {

// Every caption of a voice message's or a call's transcript against its clip's measured length:
// a caption that starts at or after the end of its clip is an error (the clip is over, and the
// bubble or call screen with it, before the caption would show). Measuring a clip decodes it, so
// this runs with the media check, once for each clip however many lines play it.
std::vector<ContentFinding> CheckTranscriptTimes(const ContentLibrary& library);

}  // namespace game
