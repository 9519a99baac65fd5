#pragma once
// The graphics settings between the 3D view and the screens: the view is drawn at the render
// scale, multisampled when asked, then drawn over the frame in one pass with the upscaling
// filter, ambient occlusion from its depth, and the enabled post-processing volumes (colour
// grading, vignette, channel mixer).
// With nothing to do (full scale, no samples, no volume) the view goes straight into the frame.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/World.h"
#include "frontend/gl/DrawCounter.h"
#include "frontend/gl/Framebuffer.h"
#include "frontend/gl/Program.h"
#include "frontend/post/SceneTarget.h"

namespace kb {

// What the enabled volumes add up to.
struct PostEffects {
  float exposure = 1, contrast = 1, saturation = 1, vignette = 0;
  Color tint = Color::White();
  bool mixer = false;
  Vector3 mix[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  bool Any() const;
};
PostEffects CollectPostEffects(World& world);

class PostPass {
 public:
  explicit PostPass(gl::DrawCounter& draws);

  // Binds where the 3D view is drawn this frame: the frame itself, or the scaled picture.
  void BeginScene(World& world, gl::Framebuffer& frame);
  // Puts the scaled picture over the frame and leaves the frame bound.
  void Finish(gl::Framebuffer& frame);

 private:
  gl::DrawCounter& draws_;
  gl::Program program_;
  gl::VertexArrayId empty_;
  SceneTarget target_;
  PostEffects effects_;
  bool sharpen_ = false;
  bool occlusion_ = false;
  Vector2 clip_{0.01f, 1000};
  bool active_ = false;
};

}  // namespace kb
