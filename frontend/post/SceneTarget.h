#pragma once
// Where the 3D view is drawn when the graphics settings ask for more than the plain frame:
// a picture of the frame's size times the render scale, multisampled when anti-aliasing is
// on (then resolved into a plain picture to be read).

#include "frontend/gl/Framebuffer.h"
#include "frontend/gl/GlObjects.h"

namespace kb {

class SceneTarget {
 public:
  // Makes the storage this size and sample count when it is not already.
  void Resize(int width, int height, int samples);
  void Bind() const;
  // The drawn view as a texture to sample (resolving the samples first).
  GLuint Resolve();
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }

 private:
  int width_ = 0, height_ = 0, samples_ = 0;
  gl::FramebufferId multisampled_;
  gl::RenderbufferId color_, depth_;
  gl::Framebuffer plain_{true};
};

}  // namespace kb
