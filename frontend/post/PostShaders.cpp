#include "frontend/post/PostShaders.h"

#include <string>
#include <utility>

#include "frontend/gl/FullScreenTriangle.h"
#include "frontend/post/ColourEffects.h"

namespace kb {

namespace {

// Full precision: the software renderer works medium precision out through conversions that
// cost more than the grading itself, and GLES 3 devices all shade in full precision.
// The sharpened upscale weighs the bilinear sample against its four neighbours, so edges
// that the smaller picture softened stand out again.
// Without grading the colour is already within 0 to 1 when it reaches the channel mixer (the
// picture, darkened by occlusion, the sharpened sample clamped).
constexpr const char* kFragmentShader = R"(
uniform sampler2D uSource;
in vec2 vUv;
out vec4 fragColor;
#if defined(OCCLUSION) || defined(SHARPEN)
uniform vec2 uTexel;
#endif
#ifdef OCCLUSION
uniform sampler2D uDepth;
uniform float uOcclusion;
uniform vec2 uClip;  // near and far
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
#endif
#ifdef SHARPEN
uniform float uSharpen;
#endif
void main() {
#ifdef SAME_SIZE
  vec3 c = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0).rgb;
#else
  vec3 c = texture(uSource, vUv).rgb;
#endif
#ifdef OCCLUSION
  c *= Occlusion();
#endif
#ifdef SHARPEN
  vec3 n = texture(uSource, vUv + vec2(0.0, uTexel.y)).rgb + texture(uSource, vUv - vec2(0.0, uTexel.y)).rgb +
           texture(uSource, vUv + vec2(uTexel.x, 0.0)).rgb + texture(uSource, vUv - vec2(uTexel.x, 0.0)).rgb;
  c = clamp(c + uSharpen * (4.0 * c - n), 0.0, 1.0);
#endif
  fragColor = vec4(clamp(ColourEffects(c), 0.0, 1.0), 1.0);
}
)";

std::string Source(unsigned features) {
  static constexpr struct {
    unsigned bit;
    const char* define;
  } kDefines[] = {{post::kOcclusion, "OCCLUSION"}, {post::kSharpen, "SHARPEN"}, {post::kSameSize, "SAME_SIZE"}};
  std::string source = "#version 300 es\n";
  for (const auto& [bit, define] : kDefines)
    if (features & bit) source += std::string("#define ") + define + "\n";
  return source + "precision highp float;\n" + ColourEffectsSource(features & kColourEffectBits) + kFragmentShader;
}

}  // namespace

gl::Program& PostShaders::For(unsigned features) {
  return programs_.Get(features, [&] { return std::pair<std::string, std::string>(gl::kFullScreenVertexShader, Source(features)); });
}

}  // namespace kb
