#include "frontend/post/PostPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSettings.h"
#include "frontend/gl/FullScreenTriangle.h"

namespace kb {

namespace {

// The sharpened upscale weighs the bilinear sample against its four neighbours, so edges
// that the smaller picture softened stand out again.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uSharpen;
uniform float uExposure;
uniform float uContrast;
uniform float uSaturation;
uniform vec3 uTint;
uniform float uVignette;
uniform mat3 uMix;
uniform sampler2D uDepth;
uniform float uOcclusion;
uniform vec2 uClip;  // near and far
in vec2 vUv;
out vec4 fragColor;
float ViewDepth(vec2 uv) {
  float d = texture(uDepth, uv).r * 2.0 - 1.0;
  return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - d * (uClip.y - uClip.x));
}
// Screen-space ambient occlusion: a point that lies behind the middle of the pairs of points
// around it sits in a crease or a corner (a flat surface, however slanted, lies on their
// middle), and it darkens by how deep it sits; pairs reaching past a nearby edge are left out.
float Occlusion() {
  float z = ViewDepth(vUv);
  float radius = clamp(0.06 / z, 0.004, 0.04);
  float occluded = 0.0;
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.3927;
    float r = radius * (0.4 + 0.6 * fract(float(i) * 0.618));
    vec2 offset = vec2(cos(a), sin(a)) * r * vec2(uTexel.x / uTexel.y, 1.0);
    float front = z - ViewDepth(vUv + offset);
    float back = z - ViewDepth(vUv - offset);
    float reach = step(abs(front), 0.4) * step(abs(back), 0.4);
    occluded += reach * smoothstep(0.004, 0.04, front + back);
  }
  return 1.0 - uOcclusion * occluded / 8.0;
}
void main() {
  vec3 c = texture(uSource, vUv).rgb;
  if (uOcclusion > 0.0) c *= Occlusion();
  if (uSharpen > 0.0) {
    vec3 n = texture(uSource, vUv + vec2(0.0, uTexel.y)).rgb + texture(uSource, vUv - vec2(0.0, uTexel.y)).rgb +
             texture(uSource, vUv + vec2(uTexel.x, 0.0)).rgb + texture(uSource, vUv - vec2(uTexel.x, 0.0)).rgb;
    c = clamp(c + uSharpen * (4.0 * c - n), 0.0, 1.0);
  }
  c *= uExposure * uTint;
  c = (c - 0.5) * uContrast + 0.5;
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(luma), c, uSaturation);
  c = uMix * clamp(c, 0.0, 1.0);
  vec2 d = vUv - 0.5;
  c *= 1.0 - uVignette * smoothstep(0.4, 0.9, length(d) * 1.2);
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

constexpr float kSharpness = 0.25f;
constexpr float kOcclusionStrength = 0.7f;

// a·b for 3x3 matrices given by rows.
void Multiply(const Vector3 (&a)[3], Vector3 (&b)[3]) {
  Vector3 out[3];
  for (int i = 0; i < 3; ++i) {
    const Vector3 r = a[i];
    out[i] = {r.x * b[0].x + r.y * b[1].x + r.z * b[2].x, r.x * b[0].y + r.y * b[1].y + r.z * b[2].y,
              r.x * b[0].z + r.y * b[1].z + r.z * b[2].z};
  }
  for (int i = 0; i < 3; ++i) b[i] = out[i];
}

}  // namespace

bool PostEffects::Any() const {
  return exposure != 1 || contrast != 1 || saturation != 1 || vignette > 0 || mixer || tint.r != 1 || tint.g != 1 ||
         tint.b != 1;
}

PostEffects CollectPostEffects(World& world) {
  PostEffects effects;
  for (const PostProcessVolume* volume : world.SceneRoot().GetComponentsInChildren<PostProcessVolume>()) {
    if (!volume->Enabled()) continue;
    effects.exposure *= volume->exposure;
    effects.contrast *= volume->contrast;
    effects.saturation *= volume->saturation;
    effects.tint = {effects.tint.r * volume->tint.r, effects.tint.g * volume->tint.g, effects.tint.b * volume->tint.b, 1};
    effects.vignette = std::max(effects.vignette, std::clamp(volume->vignette, 0.0f, 1.0f));
    if (volume->channelMixer) {
      const Vector3 mix[3] = {volume->mixRed, volume->mixGreen, volume->mixBlue};
      Multiply(mix, effects.mix);
      effects.mixer = true;
    }
  }
  return effects;
}

PostPass::PostPass(gl::DrawCounter& draws)
    : draws_(draws), program_(gl::kFullScreenVertexShader, kFragmentShader), empty_(gl::MakeVertexArray()) {}

void PostPass::BeginScene(World& world, gl::Framebuffer& frame) {
  const RenderSettings& settings = world.GetService<RenderSettings>();
  effects_ = CollectPostEffects(world);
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
}

void PostPass::Finish(gl::Framebuffer& frame) {
  if (!active_) return;
  target_.Resolve();
  frame.Bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_.ColorTexture());
  glUniform1i(program_.Uniform("uSource"), 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, target_.DepthTexture());
  glUniform1i(program_.Uniform("uDepth"), 1);
  glActiveTexture(GL_TEXTURE0);
  glUniform1f(program_.Uniform("uOcclusion"), occlusion_ ? kOcclusionStrength : 0.0f);
  glUniform2f(program_.Uniform("uClip"), clip_.x, clip_.y);
  glUniform2f(program_.Uniform("uTexel"), 1.0f / static_cast<float>(target_.Width()),
              1.0f / static_cast<float>(target_.Height()));
  glUniform1f(program_.Uniform("uSharpen"), sharpen_ ? kSharpness : 0.0f);
  glUniform1f(program_.Uniform("uExposure"), effects_.exposure);
  glUniform1f(program_.Uniform("uContrast"), effects_.contrast);
  glUniform1f(program_.Uniform("uSaturation"), effects_.saturation);
  glUniform3f(program_.Uniform("uTint"), effects_.tint.r, effects_.tint.g, effects_.tint.b);
  glUniform1f(program_.Uniform("uVignette"), effects_.vignette);
  // Column-major: column j holds what input channel j gives to red, green and blue.
  const Vector3* m = effects_.mix;
  const float columns[9] = {m[0].x, m[1].x, m[2].x, m[0].y, m[1].y, m[2].y, m[0].z, m[1].z, m[2].z};
  glUniformMatrix3fv(program_.Uniform("uMix"), 1, GL_FALSE, columns);
  glBindVertexArray(empty_.Id());
  draws_.Arrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace kb
