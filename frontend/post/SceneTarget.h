#pragma once
// Where the 3D view is drawn when the graphics settings ask for more than the plain frame:
// a picture of the frame's size times the render scale, multisampled when anti-aliasing is
// on (then resolved into a plain picture to be read), with its depth kept as a texture for
// the ambient-occlusion pass.

#include "frontend/gl/GlObjects.h"

namespace kb {

class SceneTarget {
 public:
  // Makes the storage this size and sample count when it is not already.
  void Resize(int width, int height, int samples);
  void Bind() const;
  // Resolves the samples, so ColorTexture and DepthTexture hold the drawn view.
  void Resolve();
  // Resolves the drawn colours straight into a picture of the same size instead.
  void ResolveInto(GLuint framebuffer);
  GLuint ColorTexture() const { return color_.Id(); }
  GLuint DepthTexture() const { return depth_.Id(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void CopyTo(GLuint framebuffer, GLbitfield buffers);

  int width_ = 0, height_ = 0, samples_ = -1;
  gl::FramebufferId plain_;
  gl::TextureId color_, depth_;
  gl::FramebufferId multisampled_;
  gl::RenderbufferId multisampledColor_, multisampledDepth_;
};

}  // namespace kb
