#pragma once
// Grading, the channel mixer and the vignette: per pixel and affine in the colour, so the post
// pass applies them to the drawn view or, when they are all it would do, the scene shaders to
// each fragment before it blends (the same picture within rounding). One GLSL source serves
// both, with only the effects that are on compiled in.

#include <string>

#include "engine/math/Vector.h"
#include "frontend/gl/Program.h"
#include "frontend/post/PostEffects.h"
#include "frontend/post/PostShaders.h"

namespace kb {

inline constexpr unsigned kColourEffectBits = post::kGrade | post::kMixer | post::kVignette;

struct ColourEffects {
  unsigned features = 0;  // of kColourEffectBits
  LinearGrade grade;
  Vector3 mix[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  float vignette = 0;
  Vector2 frameTexel{1, 1};  // one over the frame's size: the vignette's place from the pixel's

  // How far past 0 or 1 the grading, and then the mixer, can take a display colour.
  float Overshoot() const;
  // The grading and the mixer on one display colour, as the shaders apply them: all the
  // effects but the vignette, which changes with the pixel's place.
  Vector3 Recoloured(Vector3 colour) const;
};
ColourEffects FoldColourEffects(const PostEffects& effects);

// The defines of the effects that are on, then the uniforms and
// `vec3 ColourEffects(vec3 colour)` for the fragment at gl_FragCoord of the frame (and, with the
// vignette, `float Vignette()`, the share of the colour it leaves there).
std::string ColourEffectsSource(unsigned features);
// For a program built with ColourEffectsSource(effects.features).
void SetColourEffectUniforms(gl::Program& program, const ColourEffects& effects);

}  // namespace kb
