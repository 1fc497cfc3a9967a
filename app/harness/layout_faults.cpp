/*
 * Measures the labels of the last drawn frame at the viewport's scale and turns the faults found
 * into text, reading the renderer's own draw list and pictures without laying out anew.
 */
#include "app/harness/layout_faults.h"

#include <vector>

#include "engine/io/text_file.h"
#include "engine/render/text_placement.h"

namespace unread {

std::string LayoutFaults::Describe(engine::RenderSystem& render) {
  const engine::DrawList& list = render.LastDrawList();
  engine::PictureCache& pictures = render.Drawer().Pictures();
  const std::vector<engine::PlacedText> texts =
      engine::PlaceTexts(list, render.Viewport().scale, &pictures);
  std::string out;
  for (const std::string& fault : engine::FindTextPlacementFaults(texts, list, &pictures))
    out += fault + "\n";
  return out;
}

bool LayoutFaults::Write(engine::RenderSystem& render, const std::filesystem::path& file,
                         std::string& error) {
  const engine::IoResult written = engine::WriteTextFileAtomic(file, Describe(render));
  // `error` is left untouched on success, so callers must go by the returned value.
  if (!written.ok) error = written.error;
  return written.ok;
}

}  // namespace unread
