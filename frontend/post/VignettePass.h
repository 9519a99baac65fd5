#pragma once
// The vignette over the drawn view when the scene shaders fold the other colour effects: it only
// scales each pixel's colour, so it multiplies the frame once, by blending, instead of being
// worked out for every fragment and the background. Drawn over all but the frame's middle,
// where the vignette leaves every colour as it is.

#include <optional>

#include "frontend/gl/DrawCounter.h"
#include "frontend/gl/GlObjects.h"
#include "frontend/gl/Program.h"
#include "frontend/post/ColourEffects.h"

namespace kb {

class VignettePass {
 public:
  explicit VignettePass(gl::DrawCounter& draws);

  // Into the bound frame, of effects.vignette.
  void Draw(const ColourEffects& effects);

 private:
  void Build();

  gl::DrawCounter& draws_;
  std::optional<gl::Program> program_;  // built when first drawn
  gl::VertexArrayId ring_;
  gl::BufferId vertices_;
  int count_ = 0;
};

}  // namespace kb
