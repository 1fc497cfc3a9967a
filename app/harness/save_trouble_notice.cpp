#include "app/harness/save_trouble_notice.h"

namespace unread {

namespace {

constexpr engine::Color kTroubleColour{0.45f, 0.06f, 0.08f, 1.0f};  // opaque: read at a glance

}  // namespace

// Along the top edge: over the status bar and the screen's title, where it hides no control
// (the phone's controls sit lower, the chat's continue at the bottom).
SaveTroubleNotice::SaveTroubleNotice(engine::Engine& engine)
    : strip_(engine,
             {"SaveTroubleNotice", NoticeStrip::Edge::Top, {12.0f, 12.0f, 10.0f, 10.0f}, 16}) {}

void SaveTroubleNotice::Show(const std::string& message) {
  left_ = kSeconds;
  strip_.Show(message, kTroubleColour);
}

void SaveTroubleNotice::Advance(double seconds, bool savesStillFailing) {
  if (!Showing()) return;
  left_ -= seconds;
  if (left_ <= 0.0 || !savesStillFailing) {
    left_ = 0.0;
    strip_.Hide();
  }
}

}  // namespace unread
