/*
 * Turns a frame's post-processing settings into feature bits and uniforms, builds the GLSL that
 * applies them, and repeats the grading and mixing on the CPU for a single colour.
 * FoldColourEffects sets the bits, ColourEffectsSource compiles in what they name, and
 * SetColourEffectUniforms uploads the matching values, so a program and its uniforms must come
 * from the same bits. The order is the same in GLSL and on the CPU: grade, clamp, then mix; the
 * vignette exists in GLSL only.
 */
#include "frontend/post/ColourEffects.h"

#include <algorithm>

namespace kb {

namespace {

// The grading clamps before the channel mixer, so the mixer takes a display colour.
constexpr const char* kColourEffects = R"(
#ifdef GRADE
uniform mat3 uGrade;
uniform float uGradeOffset;
#endif
#ifdef MIXER
uniform mat3 uMix;
#endif
#ifdef VIGNETTE
uniform float uVignette;
uniform vec2 uFrameTexel;
// How much of the colour the vignette leaves at this pixel: all of it within a third of the
// frame's size from its centre.
float Vignette() {
  vec2 d = gl_FragCoord.xy * uFrameTexel - 0.5;
  return 1.0 - uVignette * smoothstep(0.4, 0.9, length(d) * 1.2);
}
#endif
vec3 ColourEffects(vec3 c) {
#ifdef GRADE
  c = clamp(uGrade * c + uGradeOffset, 0.0, 1.0);
#endif
#ifdef MIXER
  c = uMix * c;
#endif
#ifdef VIGNETTE
  c *= Vignette();
#endif
  return c;
}
)";

// Column-major, as GL takes it, from rows.
void SetMatrix(GLint location, const Vector3 (&rows)[3]) {
  const Vector3* m = rows;
  const float columns[9] = {m[0].x, m[1].x, m[2].x, m[0].y, m[1].y, m[2].y, m[0].z, m[1].z, m[2].z};
  glUniformMatrix3fv(location, 1, GL_FALSE, columns);
}

// How far past 0 or 1 rows · colour + offset reach for colours within 0 to 1.
float Overshoot(const Vector3 (&rows)[3], float offset) {
  // The extremes come from channels at 0 or 1: negative weights add up to the lowest result,
  // positive ones to the highest. A row of (1.2, -0.1, 0) with offset 0.05 spans -0.05 to 1.25, so
  // it overshoots by 0.25.
  float most = 0;
  for (const Vector3& row : rows) {
    float low = offset, high = offset;
    for (const float w : {row.x, row.y, row.z}) (w < 0 ? low : high) += w;
    most = std::max({most, -low, high - 1});
  }
  return most;
}

}  // namespace

float ColourEffects::Overshoot() const {
  // The larger of the two, not their sum: the clamp after grading hands the mixer a colour within
  // 0 to 1 again.
  return std::max(features & post::kGrade ? kb::Overshoot(grade.rows, grade.offset) : 0.0f,
                  features & post::kMixer ? kb::Overshoot(mix, 0) : 0.0f);
}

Vector3 ColourEffects::Recoloured(Vector3 c) const {
  const auto times = [](const Vector3 (&rows)[3], Vector3 v, float offset) {
    return Vector3{Dot(rows[0], v) + offset, Dot(rows[1], v) + offset, Dot(rows[2], v) + offset};
  };
  const auto clamped = [](Vector3 v) {
    return Vector3{std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f), std::clamp(v.z, 0.0f, 1.0f)};
  };
  if (features & post::kGrade) c = clamped(times(grade.rows, c, grade.offset));
  if (features & post::kMixer) c = times(mix, c, 0);
  // The GLSL function returns the mixer's result unclamped; this clamp matches the one the post
  // shader puts around it.
  return clamped(c);
}

// Leaves frameTexel at its default of (1, 1), so the caller must set it before a vignette is
// drawn.
ColourEffects FoldColourEffects(const PostEffects& effects) {
  ColourEffects folded;
  folded.features = (effects.Grades() ? post::kGrade : 0) | (effects.mixer ? post::kMixer : 0) |
                    (effects.vignette > 0 ? post::kVignette : 0);
  folded.grade = FoldGrade(effects);
  std::copy(effects.mix, effects.mix + 3, folded.mix);
  folded.vignette = effects.vignette;
  return folded;
}

std::string ColourEffectsSource(unsigned features) {
  std::string defines;
  if (features & post::kGrade) defines += "#define GRADE\n";
  if (features & post::kMixer) defines += "#define MIXER\n";
  if (features & post::kVignette) defines += "#define VIGNETTE\n";
  return defines + kColourEffects;
}

// The program must already be in use, since glUniform calls write to the current program.
void SetColourEffectUniforms(gl::Program& program, const ColourEffects& effects) {
  if (effects.features & post::kGrade) {
    SetMatrix(program.Uniform("uGrade"), effects.grade.rows);
    glUniform1f(program.Uniform("uGradeOffset"), effects.grade.offset);
  }
  if (effects.features & post::kMixer) SetMatrix(program.Uniform("uMix"), effects.mix);
  if (effects.features & post::kVignette) {
    glUniform1f(program.Uniform("uVignette"), effects.vignette);
    glUniform2f(program.Uniform("uFrameTexel"), effects.frameTexel.x, effects.frameTexel.y);
  }
}

}  // namespace kb
