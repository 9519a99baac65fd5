#include "frontend/post/PostPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace kb {

namespace {

constexpr float kSharpness = 0.25f;
constexpr float kOcclusionStrength = 0.7f;

// Column-major, as GL takes it, from rows.
void SetMatrix(GLint location, const Vector3 (&rows)[3]) {
  const Vector3* m = rows;
  const float columns[9] = {m[0].x, m[1].x, m[2].x, m[0].y, m[1].y, m[2].y, m[0].z, m[1].z, m[2].z};
  glUniformMatrix3fv(location, 1, GL_FALSE, columns);
}

}  // namespace

PostPass::PostPass(gl::DrawCounter& draws) : draws_(draws), empty_(gl::MakeVertexArray()) {}

void PostPass::BeginScene(World& world, gl::Framebuffer& frame) {
  const RenderSettings& settings = world.GetService<RenderSettings>();
  if (PostEffects effects = CollectPostEffects(world); !(effects == effects_)) {
    effects_ = effects;
    grade_ = FoldGrade(effects_);
  }
  const float scale = std::clamp(settings.renderScale, 0.05f, 2.0f);
  sharpen_ = settings.upscaleFilter == UpscaleFilter::Sharpened && scale < 1;
  occlusion_ = settings.ambientOcclusion;
  if (const Camera* camera = world.MainCamera()) clip_ = {camera->nearClipPlane, camera->farClipPlane};
  active_ = scale != 1 || settings.msaaSamples > 0 || occlusion_ || effects_.Any();
  if (!active_) {
    frame.Bind();
    return;
  }
  const int width = std::max(1, static_cast<int>(std::lround(frame.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(frame.Height() * scale)));
  target_.Resize(width, height, settings.msaaSamples);
  target_.Bind();
  sameSize_ = width == frame.Width() && height == frame.Height();
}

unsigned PostPass::Features() const {
  return (occlusion_ ? post::kOcclusion : 0) | (sharpen_ ? post::kSharpen : 0) |
         (effects_.Grades() ? post::kGrade : 0) | (effects_.mixer ? post::kMixer : 0) |
         (sameSize_ ? post::kSameSize : 0) |
         (effects_.vignette > 0 ? post::kVignette : 0);
}

void PostPass::SetUniforms(gl::Program& program, unsigned features) {
  glUniform1i(program.Uniform("uSource"), 0);
  if (features & (post::kOcclusion | post::kSharpen))
    glUniform2f(program.Uniform("uTexel"), 1.0f / static_cast<float>(target_.Width()),
                1.0f / static_cast<float>(target_.Height()));
  if (features & post::kOcclusion) {
    glUniform1i(program.Uniform("uDepth"), 1);
    glUniform1f(program.Uniform("uOcclusion"), kOcclusionStrength);
    glUniform2f(program.Uniform("uClip"), clip_.x, clip_.y);
  }
  if (features & post::kSharpen) glUniform1f(program.Uniform("uSharpen"), kSharpness);
  if (features & post::kGrade) {
    SetMatrix(program.Uniform("uGrade"), grade_.rows);
    glUniform1f(program.Uniform("uGradeOffset"), grade_.offset);
  }
  if (features & post::kMixer) SetMatrix(program.Uniform("uMix"), effects_.mix);
  if (features & post::kVignette) glUniform1f(program.Uniform("uVignette"), effects_.vignette);
}

void PostPass::Finish(gl::Framebuffer& frame) {
  if (!active_) return;
  target_.Resolve();
  frame.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  const unsigned features = Features();
  gl::Program& program = shaders_.For(features);
  program.Use();
  SetUniforms(program, features);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, target_.DepthTexture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_.ColorTexture());
  glBindVertexArray(empty_.Id());
  draws_.Arrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Unbound, so the next frame's view is not drawn into pictures still bound for reading.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace kb
