#pragma once
// The view's background with the colour effects that the scene shaders apply this frame: the
// post pass would colour it with the rest of the view, so where no mesh covers it, it is
// shaded by a full-screen triangle at the far end of the depth range, which the depth test
// keeps off every pixel a mesh was drawn on.

#include "engine/math/Color.h"
#include "frontend/gl/DrawCounter.h"
#include "frontend/gl/GlObjects.h"
#include "frontend/gl/ProgramCache.h"
#include "frontend/post/ColourEffects.h"

namespace kb {

class FoldedBackground {
 public:
  explicit FoldedBackground(gl::DrawCounter& draws);

  // After the opaque meshes, into the bound picture cleared to `background`, with their depth.
  void Draw(Color background, const ColourEffects& effects);

 private:
  gl::DrawCounter& draws_;
  gl::VertexArrayId empty_;
  gl::ProgramCache<unsigned> programs_;  // by ColourEffects::features
};

}  // namespace kb
