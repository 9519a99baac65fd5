#include "frontend/post/PostEffects.h"

#include <algorithm>

#include "engine/render/PostProcessVolume.h"

namespace kb {

namespace {

// The weights of the channels in the brightness that saturation keeps.
constexpr Vector3 kLuma{0.2126f, 0.7152f, 0.0722f};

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

bool PostEffects::Grades() const {
  return exposure != 1 || contrast != 1 || saturation != 1 || tint.r != 1 || tint.g != 1 || tint.b != 1;
}

bool PostEffects::Any() const { return Grades() || vignette > 0 || mixer; }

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

// In order: c·exposure·tint, then (c - ½)·contrast + ½, then mix(luma(c), c, saturation).
// Saturation is s·I + (1 - s)·(1,1,1)·lumaᵀ; as the luma weights sum to one it keeps grey
// grey, so the contrast's offset passes through it unchanged.
LinearGrade FoldGrade(const PostEffects& e) {
  const float s = e.saturation;
  const Vector3 gain = Vector3{e.tint.r, e.tint.g, e.tint.b} * (e.exposure * e.contrast);
  const Vector3 unit[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  LinearGrade grade;
  for (int i = 0; i < 3; ++i) {
    const Vector3 row = kLuma * (1 - s) + unit[i] * s;
    grade.rows[i] = {row.x * gain.x, row.y * gain.y, row.z * gain.z};
  }
  grade.offset = 0.5f * (1 - e.contrast);
  return grade;
}

}  // namespace kb
