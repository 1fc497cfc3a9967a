#pragma once

#include <cstddef>
#include <string>

#include "game/content/tool/story_map.h"

namespace game {

// Past this many conversations the story map draws the overview by default: the full map of
// every message grows past what SVG renderers accept and what a designer can read.
inline constexpr std::size_t kOverviewAbove = 12;

// The story as one box per conversation, for stories too big for the full map: its name and
// character, how many messages it has, the call its completion makes and the moderation queue
// it is judged in; dashed "unlocks" arrows from each conversation to those that require it (or
// an answer of it). Boxes are laid out in rows in reading order: by how many conversations
// stand before each one (its depth in the requirements), then by name, at most
// kOverviewRowWidth a row, and in at most kOverviewRows rows (a long chain is packed into full
// rows), so that 200 conversations make a page of about 17 rows rather than one column. Available
// from the start is green; with check findings in its files the border is red (errors) or orange
// (warnings); with a coverage record, a conversation never completed is pink.
inline constexpr std::size_t kOverviewRowWidth = 12;
inline constexpr std::size_t kOverviewRows = 24;
std::string StoryOverview(const StoryMapInput& input);

}  // namespace game
