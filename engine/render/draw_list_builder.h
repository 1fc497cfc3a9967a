#pragma once

#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"

namespace engine {

class Engine;
class InputField;
class SceneNode;
class Shadow;

// The pixel size of a picture, for aspect keeping. The renderer's picture cache answers by
// decoding; without one, pictures are stretched over their rectangles.
class PictureSizes {
 public:
  virtual ~PictureSizes() = default;
  virtual std::optional<Vec2> SizeOf(const PictureAsset& picture) = 0;
};

// Walks the interface trees in drawing order (canvas sort order, then hierarchy order: a node
// before its children, children in sibling order) and lists what is visible: fade-group alpha
// multiplies down the subtree, masks clip their subtrees, and whatever lies wholly outside the
// canvas or its clip is left out.
class DrawListBuilder {
 public:
  void Build(Engine& engine, Vec2 canvasSize, DrawList& out, PictureSizes* sizes = nullptr);
  // The commands of a layer's content that show within `band` (canvas coordinates), clipped
  // to it, as Build would list them if the viewport were that band.
  void BuildLayer(const DrawLayer& layer, const Rect& band, Vec2 canvasSize,
                  std::vector<DrawCommand>& out, PictureSizes* sizes = nullptr);

 private:
  struct State {
    float alpha = 1.0f;
    Rect view;  // the canvas, narrowed by masks
    bool clipped = false;
  };
  struct OpenField {
    const InputField* field;
    const Text* label;
  };

  void Visit(SceneNode& node, State state);
  // Whether `node`, masked, is a scroll view's viewport whose background (the command just
  // listed) is plain and opaque over the whole view.
  const SceneNode* ScrolledContent(const SceneNode& node, const State& view) const;
  void AddImage(const class Image& image, const State& state);
  void AddText(const Text& label, const State& state, const Shadow* shadow);
  void AddSolid(const SceneNode& node, const Rect& rect, Color color, const State& state);
  DrawCommand& Add(DrawKind kind, const SceneNode& node, const Rect& rect, Color color,
                   const State& state);

  DrawList* out_ = nullptr;
  std::vector<DrawCommand>* commands_ = nullptr;  // where commands go
  PictureSizes* sizes_ = nullptr;
  double time_ = 0.0;
  std::vector<SceneNode*> roots_;
  std::vector<OpenField> openFields_;
  std::vector<Rect> scratchRects_;
};

}  // namespace engine
