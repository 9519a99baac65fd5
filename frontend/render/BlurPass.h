#pragma once
// The screen blur: the 3D view shrunk to a quarter, blurred across and down, and stretched
// back over the view, so the screens on top stand out from a soft background.

#include "frontend/gl/DrawCounter.h"
#include "frontend/gl/Framebuffer.h"
#include "frontend/gl/Program.h"

namespace kb {

class BlurPass {
 public:
  explicit BlurPass(gl::DrawCounter& draws);

  // Blurs the target's picture in place; `radius` is in the target's pixels.
  void Apply(gl::Framebuffer& target, float radius);

 private:
  void Pass(GLuint source, gl::Framebuffer& destination, float stepX, float stepY);

  gl::DrawCounter& draws_;
  gl::Program program_;
  gl::VertexArrayId empty_;  // the full-screen triangle is made from vertex numbers alone
  gl::Framebuffer small_{false};
  gl::Framebuffer smallOther_{false};
};

}  // namespace kb
