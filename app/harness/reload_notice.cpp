/*
 * Shows problem or reload text on one strip. What makes the strip leave by itself is
 * `reloadedLeft_`: while positive, Advance counts it down to Hide; at zero, Advance does nothing.
 */
#include "app/harness/reload_notice.h"

namespace unread {

namespace {

constexpr engine::Color kProblemColour{0.45f, 0.06f, 0.08f, 0.92f};
constexpr engine::Color kReloadedColour{0.08f, 0.34f, 0.18f, 0.92f};

}  // namespace

// A strip along the bottom edge.
ReloadNotice::ReloadNotice(engine::Engine& engine)
    : strip_(engine, {"ReloadNotice", NoticeStrip::Edge::Bottom, {10.0f, 10.0f, 8.0f, 8.0f}, 13}) {}

void ReloadNotice::ShowProblems(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  // Ends a countdown still running from an earlier reload; otherwise Advance would soon hide these
  // problems.
  reloadedLeft_ = 0.0;
  strip_.Show(text, kProblemColour);
}

void ReloadNotice::ShowReloaded(const std::string& line) {
  reloadedLeft_ = kReloadedSeconds;
  strip_.Show(line, kReloadedColour);
}

void ReloadNotice::Hide() {
  reloadedLeft_ = 0.0;
  strip_.Hide();
}

void ReloadNotice::Advance(double seconds) {
  if (reloadedLeft_ <= 0.0) return;
  reloadedLeft_ -= seconds;
  if (reloadedLeft_ <= 0.0) Hide();
}

}  // namespace unread
