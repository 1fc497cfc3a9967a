#pragma once

#include <filesystem>
#include <string>

#include "engine/render/render_system.h"

namespace unread {

// unread --layout-faults FILE: what reads badly in the frame the window last drew, for tests
// that look at a real window (the layout check of engine/render/text_placement.h: labels that
// overlap, leave their card or button, are cut across or break a word). One fault a line, with
// the lines measured by the faces of the window's own scale; an empty file for a clean frame.
// The windowed loop rewrites it after every frame it draws, whole, by a rename.
class LayoutFaults {
 public:
  static std::string Describe(engine::RenderSystem& render);
  // False, with `error`, when the file cannot be written.
  static bool Write(engine::RenderSystem& render, const std::filesystem::path& file,
                    std::string& error);
};

}  // namespace unread
