/*
 * Reads the GL state on construction and writes the same values back on destruction, so the
 * object's scope bounds how long other drawing may change them. The same context must be current
 * at both ends. The constructor also leaves texture unit 0 active, so code within that scope
 * starts there and not on the caller's unit.
 */
#include "frontend/render/SavedGlState.h"

namespace kb {

namespace {
void Switch(GLenum capability, GLboolean on) { on ? glEnable(capability) : glDisable(capability); }
}  // namespace

SavedGlState::SavedGlState() {
  // The draw and read bindings can differ, so each is kept; binding GL_FRAMEBUFFER would set both
  // to one value.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, viewport_.data());
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_.data());
  depthTest_ = glIsEnabled(GL_DEPTH_TEST);
  cullFace_ = glIsEnabled(GL_CULL_FACE);
  blend_ = glIsEnabled(GL_BLEND);
  stencilTest_ = glIsEnabled(GL_STENCIL_TEST);
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc_);
  glGetIntegerv(GL_FRONT_FACE, &frontFace_);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
  glGetIntegerv(GL_BLEND_SRC_RGB, &blendFunc_[0]);
  glGetIntegerv(GL_BLEND_DST_RGB, &blendFunc_[1]);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendFunc_[2]);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &blendFunc_[3]);
  glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray_);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
  glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
  // Must be read before the switch to unit 0 below, which overwrites it.
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
  glActiveTexture(GL_TEXTURE0);  // the only unit the renderer draws from
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
}

SavedGlState::~SavedGlState() {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
  Switch(GL_DEPTH_TEST, depthTest_);
  Switch(GL_CULL_FACE, cullFace_);
  Switch(GL_BLEND, blend_);
  Switch(GL_STENCIL_TEST, stencilTest_);
  glDepthFunc(static_cast<GLenum>(depthFunc_));
  glFrontFace(static_cast<GLenum>(frontFace_));
  glDepthMask(depthMask_);
  glBlendFuncSeparate(static_cast<GLenum>(blendFunc_[0]), static_cast<GLenum>(blendFunc_[1]),
                      static_cast<GLenum>(blendFunc_[2]), static_cast<GLenum>(blendFunc_[3]));
  glUseProgram(static_cast<GLuint>(program_));
  glBindVertexArray(static_cast<GLuint>(vertexArray_));
  // This binding is not part of the vertex array object, so restoring that object does not bring
  // it back.
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
  glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
  // The saved picture is unit 0's, so that unit is selected before binding. A caller on unit 3
  // gets unit 0's picture back, then unit 3 active again.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
  glActiveTexture(static_cast<GLenum>(activeTexture_));
}

}  // namespace kb
