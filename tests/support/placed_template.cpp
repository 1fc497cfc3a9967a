/*
 * Wraps a template in a small scene text, loads it into the run and finds its nodes by path.
 */
#include "tests/support/placed_template.h"

#include <gtest/gtest.h>

namespace game::test {

PlacedTemplate::PlacedTemplate(const std::string& key, const std::string& rect) {
  const engine::Scene* scene = run.AddSceneText(
      "nodes:\n  - name: Screen\n    rect: {anchor: stretch}\n"
      "    components: [{type: Canvas}, {type: Image, color: \"#101522FF\"}]\n"
      "    children:\n      - template: " +
      key + "\n        rect: " + rect + "\n");
  if (scene == nullptr) return;
  Step();
  // Layout comes after the first frame, so it takes in what the components changed during that
  // frame.
  run.Ui().LayoutNow();
}

engine::SceneNode& PlacedTemplate::Node(const std::string& path) {
  engine::SceneNode* node = run.Find("Screen/" + path);
  return node != nullptr ? *node : missing_;
}

}  // namespace game::test
