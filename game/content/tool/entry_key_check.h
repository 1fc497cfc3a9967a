#pragma once

#include <vector>

#include "engine/io/asset_catalogue.h"
#include "game/content/content_library.h"
#include "game/content/tool/content_check.h"

namespace game {

// The earlier inbox keeps each conversation's status in the preference store under the name of
// its entry template (without "(Clone)"). A template named like a fixed preference key
// ("ChatSpeed", "TutorialCompleted", ...) or like a current conversation (whose moderation result
// is stored under its name) would overwrite that entry and have its own overwritten: every entry
// template that a scene's or template's InboxManager lists, or an InboxMessage names as a
// follow-up, with such a name is an error at the line that names it. Files that do not parse are
// left to the scene loader's own report.
std::vector<ContentFinding> CheckEntryTemplateKeys(const ContentLibrary& library,
                                                   const engine::AssetCatalogue& catalogue);

}  // namespace game
