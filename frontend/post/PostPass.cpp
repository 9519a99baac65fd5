#include "frontend/post/PostPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace kb {

namespace {

constexpr float kSharpness = 0.25f;
constexpr float kOcclusionStrength = 0.7f;
// Folded, a pixel where the view blends (glass, edges under multisampling) strays from the
// pass's by at most how far the grading or the mixer take a colour out of range, and only
// where what blends crosses that edge. The room's own mild grading reaches about a tenth of the
// range with its most saturated colours, and shows no difference; stronger grading keeps the pass.
constexpr float kFoldableOvershoot = 0.125f;

}  // namespace

PostPass::PostPass(gl::DrawCounter& draws) : draws_(draws), empty_(gl::MakeVertexArray()), vignette_(draws) {}

void PostPass::BeginScene(World& world, gl::Framebuffer& frame, bool onlyMeshes) {
  const RenderSettings& settings = world.GetService<RenderSettings>();
  if (PostEffects effects = CollectPostEffects(world); !(effects == effects_)) {
    effects_ = effects;
    colour_ = FoldColourEffects(effects_);
  }
  colour_.frameTexel = {1.0f / static_cast<float>(frame.Width()), 1.0f / static_cast<float>(frame.Height())};
  shaded_ = colour_;
  shaded_.features &= ~post::kVignette;
  const float scale = std::clamp(settings.renderScale, 0.05f, 2.0f);
  sharpen_ = settings.upscaleFilter == UpscaleFilter::Sharpened && scale < 1;
  occlusion_ = settings.ambientOcclusion;
  if (const Camera* camera = world.MainCamera()) clip_ = {camera->nearClipPlane, camera->farClipPlane};
  const int width = std::max(1, static_cast<int>(std::lround(frame.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(frame.Height() * scale)));
  sameSize_ = width == frame.Width() && height == frame.Height();

  const bool colourOnly = sameSize_ && !sharpen_ && !occlusion_;  // all the pass would do is colour the view
  const bool multisampled = settings.msaaSamples > 0;
  const bool folds = settings.foldColourEffects && colourOnly &&
                     (!effects_.Any() || (onlyMeshes && colour_.Overshoot() <= kFoldableOvershoot));
  foldedAPass_ = folds && (effects_.Any() || multisampled);
  if (colourOnly && !multisampled && (folds || !effects_.Any())) {
    route_ = Route::Straight;
    frame.Bind();
    return;
  }
  route_ = folds ? Route::Resolved : Route::Pass;
  target_.Resize(width, height, settings.msaaSamples);
  target_.Bind();
}

const ColourEffects* PostPass::Folded() const {
  return route_ != Route::Pass && shaded_.features ? &shaded_ : nullptr;
}

Color PostPass::Background(Color colour) const {
  if (!Folded()) return colour;
  const Vector3 c = shaded_.Recoloured({colour.r, colour.g, colour.b});
  return {c.x, c.y, c.z, colour.a};
}

unsigned PostPass::Features() const {
  return (occlusion_ ? post::kOcclusion : 0) | (sharpen_ ? post::kSharpen : 0) | colour_.features |
         (sameSize_ ? post::kSameSize : 0);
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
  SetColourEffectUniforms(program, colour_);
}

void PostPass::Finish(gl::Framebuffer& frame) {
  if (route_ != Route::Pass) {
    if (route_ == Route::Resolved) target_.ResolveInto(frame.Id());
    frame.Bind();
    if (colour_.features & post::kVignette) vignette_.Draw(colour_);
    return;
  }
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
