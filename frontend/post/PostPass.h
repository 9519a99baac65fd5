#pragma once
// The graphics settings between the 3D view and the screens: the view is drawn at the render
// scale, multisampled when asked, then drawn over the frame in one pass with the upscaling
// filter, ambient occlusion from its depth, and the enabled post-processing volumes (colour
// grading, vignette, channel mixer), by a shader holding only the effects that are on.
// With nothing to do (full scale, no samples, no volume) the view goes straight into the frame.

#include "engine/math/Vector.h"
#include "engine/scene/World.h"
#include "frontend/gl/DrawCounter.h"
#include "frontend/gl/Framebuffer.h"
#include "frontend/post/PostEffects.h"
#include "frontend/post/PostShaders.h"
#include "frontend/post/SceneTarget.h"

namespace kb {

class PostPass {
 public:
  explicit PostPass(gl::DrawCounter& draws);

  // Binds where the 3D view is drawn this frame: the frame itself, or the scaled picture.
  void BeginScene(World& world, gl::Framebuffer& frame);
  // Puts the scaled picture over the frame and leaves the frame bound.
  void Finish(gl::Framebuffer& frame);

 private:
  unsigned Features() const;
  void SetUniforms(gl::Program& program, unsigned features);

  gl::DrawCounter& draws_;
  PostShaders shaders_;
  gl::VertexArrayId empty_;
  SceneTarget target_;
  PostEffects effects_;
  LinearGrade grade_;
  bool sharpen_ = false;
  bool occlusion_ = false;
  bool sameSize_ = false;  // the view is drawn at the frame's size
  Vector2 clip_{0.01f, 1000};
  bool active_ = false;
};

}  // namespace kb
