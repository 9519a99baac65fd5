#pragma once
// The drawing state a side job in the middle of a frame changes, saved when made and put back
// when it goes: the framebuffers and viewport, the clear colour, the depth, cull, blend and
// stencil switches with their settings, and the bound program, arrays and picture.

#include <array>

#include "frontend/gl/Gl.h"

namespace kb {

class SavedGlState {
 public:
  SavedGlState();
  ~SavedGlState();
  SavedGlState(const SavedGlState&) = delete;
  SavedGlState& operator=(const SavedGlState&) = delete;

 private:
  GLint drawFramebuffer_ = 0, readFramebuffer_ = 0;
  std::array<GLint, 4> viewport_{};
  std::array<GLfloat, 4> clearColor_{};
  GLboolean depthTest_ = GL_FALSE, cullFace_ = GL_FALSE, blend_ = GL_FALSE, stencilTest_ = GL_FALSE;
  GLint depthFunc_ = 0, frontFace_ = 0;
  GLboolean depthMask_ = GL_TRUE;
  std::array<GLint, 4> blendFunc_{};  // source and destination colour, source and destination alpha
  GLint program_ = 0, vertexArray_ = 0, arrayBuffer_ = 0, renderbuffer_ = 0;
  GLint activeTexture_ = 0, texture_ = 0;  // the picture on unit 0
};

}  // namespace kb
