#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/content/transcript.h"

namespace game {

// What a voice message says, under its waveform, for players with the sound off: the whole
// transcript when it fits in `collapsedLines` lines at `wrapWidth`, else those lines cut with
// "…" and a "Show all" button that opens it whole for good. Nothing is shown (the label and the
// button are hidden) for a line without a transcript or with "Captions" turned off.
class VoiceTranscript final : public engine::Component {
 public:
  engine::Ref<engine::Text> transcriptText;
  engine::Ref<engine::Button> showAllButton;  // optional: without it a long one shows whole
  float wrapWidth = 258.0f;                   // the label's width in the bubble, logical pixels
  int collapsedLines = 2;

  // Called by the chat once the bubble is made (its labels already at the player's text size).
  // `clipKey` names it to the story coverage, when the run records one.
  void Show(const Transcript& transcript, std::string_view clipKey = {});
  void ShowAll();

  bool Collapsed() const { return collapsed_; }
  const std::string& FullText() const { return full_; }

 private:
  void SetShown(bool shown);

  std::string full_;
  bool collapsed_ = false;
};

// The first `lines` lines of `layout`'s text with "…" after them, or the whole text when it has
// no more lines than that.
std::string FirstLines(const engine::TextLayout& layout, std::size_t lines);

}  // namespace game
