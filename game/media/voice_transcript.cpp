/*
 * Shows the text of a voice clip, cut to a few lines with a button for the rest. Show decides the
 * text and whether it is cut, and SetShown then makes the widgets match; ShowAll puts the kept
 * full text back.
 */
#include "game/media/voice_transcript.h"

#include "engine/core/engine.h"
#include "engine/core/scene_node.h"
#include "game/content/story_coverage.h"
#include "game/services/options/display_options.h"

namespace game {

std::string FirstLines(const engine::TextLayout& layout, std::size_t lines) {
  // Zero lines must leave here, as the index lines - 1 below would wrap around.
  if (layout.lines.size() <= lines || lines == 0) return layout.plain;
  std::string text = layout.plain.substr(0, layout.lines[lines - 1].end);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  return text + "\xE2\x80\xA6";  // …
}

void VoiceTranscript::Show(const Transcript& transcript, std::string_view clipKey) {
  // Kept even when the label shows a cut version, because ShowAll restores the text from it.
  full_ = transcript.FullText();
  collapsed_ = false;
  if (full_.empty() || !DisplayOptions::Captions(GetEngine()) || !transcriptText) {
    SetShown(false);
    return;
  }
  // The designer's words, shown as written: no markup of the label reads into them.
  transcriptText->richText = false;
  transcriptText->text = full_;
  // Text is cut only if there is a button to reveal the rest. With collapsedLines at 3, a layout
  // of 5 lines keeps the first 3; zero or a negative setting keeps 1.
  if (showAllButton) {
    const engine::TextLayout& layout = transcriptText->LayoutFor(wrapWidth);
    const auto keep = static_cast<std::size_t>(collapsedLines > 0 ? collapsedLines : 1);
    if (layout.lines.size() > keep) {
      // The cut text has one fewer word on its last line at worst, so it still fits.
      transcriptText->text = FirstLines(layout, keep);
      collapsed_ = true;
    }
  }
  // Has to follow the cut, since SetShown reads collapsed_ to decide on the button.
  SetShown(true);
  if (auto* coverage = GetEngine().Service<StoryCoverage>(); coverage && !clipKey.empty())
    coverage->TranscriptShown(clipKey);
}

void VoiceTranscript::ShowAll() {
  // Once expanded, further clicks stop here.
  if (!collapsed_ || !transcriptText) return;
  transcriptText->text = full_;
  collapsed_ = false;
  if (showAllButton) showAllButton->Node().SetActive(false);
}

void VoiceTranscript::SetShown(bool shown) {
  if (transcriptText) transcriptText->Node().SetActive(shown);
  if (showAllButton) {
    showAllButton->Node().SetActive(shown && collapsed_);
    if (shown && collapsed_) showAllButton->onClick.AddListener(this, &VoiceTranscript::ShowAll);
  }
}

}  // namespace game
