#pragma once
// Pictures of detached object trees for item icons, drawn with the room's own mesh, material
// and light code into an offscreen picture and read back. Drawn at twice the size and
// scaled down, so edges are smooth; the frame being drawn is left as it was.

#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "frontend/gl/Framebuffer.h"
#include "frontend/render/SceneRenderer.h"

namespace kb {

class SnapshotRenderer {
 public:
  explicit SnapshotRenderer(SceneRenderer& scene) : scene_(scene) {}

  // A `size`×`size` picture of the tree turned by the angle, seen along +Z, framed to its
  // meshes, rows from the bottom; transparent where nothing is drawn.
  std::shared_ptr<Texture> Take(const GameObject& root, Vector3 eulerDegrees, int size);

 private:
  void Draw(const RenderList& list, int size);
  std::shared_ptr<Texture> ReadBack(int size);

  SceneRenderer& scene_;
  gl::Framebuffer drawn_{true};
  gl::Framebuffer picture_{false};
};

}  // namespace kb
