/*
 * Assembles the GLSL ES source of the scene's vertex and fragment shaders from fixed text pieces.
 * A SceneShading becomes a block of defines at the top, and the #ifdef branches in the pieces then
 * keep or drop their parts. The simple path does its lighting in the vertex stage and the full
 * path in the fragment stage, so both stages include the light functions only where they use them.
 * Fragment bodies also hold marker lines that are swapped for source before use. Both stages of a
 * program must be built from the same shading, or the values passed between them do not match.
 */
#include "frontend/render/SceneShaders.h"

#include "frontend/post/ColourEffects.h"
#include "frontend/render/InstanceStream.h"

namespace kb {

namespace {

// The arrays have the fixed size LIGHTS, but only the first LIGHT_COUNT entries are read. A point
// light fades to nothing at its range: at distance 5 with range 10 the fade is 0.5, squared to
// 0.25. A spot's edge is soft over the inner fifth of the cosine's way to 1: with w at 0.5, light
// starts at cosine 0.5 and is full from 0.6. Directions are used as given, without normalizing, so
// they must have length 1 for the dot products to be cosines. The small floors keep a light at the
// point itself, or one with range 0, from dividing by zero.
constexpr const char* kLightUniforms = R"(
// LIGHT_COUNT of them, a constant: a loop of known length unrolls, so each light's uniforms
// are read at a fixed place; a software renderer reads a place it learns only while running
// one pixel at a time.
uniform vec4 uLightPosition[LIGHTS];  // w: 0 directional (xyz the way it shines), 1 point, 2 spot
uniform vec4 uLightColor[LIGHTS];     // linear, times the intensity; a: range
uniform vec4 uLightSpot[LIGHTS];      // xyz the way it shines, w: cosine of half the cone
// The sky above and the floor below, when no cube map of the room lights the ambient.
const vec3 kSkyAmbient = vec3(0.16, 0.17, 0.2);
const vec3 kGroundAmbient = vec3(0.05, 0.045, 0.04);

// The way to point or spot light i from a point, and how much of its light the distance leaves.
float FromPoint(int i, vec3 world, out vec3 toLight) {
  vec3 d = uLightPosition[i].xyz - world;
  float distance = length(d);
  toLight = d / max(distance, 1e-4);
  float fade = clamp(1.0 - distance / max(uLightColor[i].a, 1e-3), 0.0, 1.0);
  return fade * fade;
}
// How much of spot light i's cone reaches along toLight.
float InTheCone(int i, vec3 toLight) {
  return smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), dot(-toLight, uLightSpot[i].xyz));
}

// The way to light i from a point, and how much of the light arrives there.
float Arriving(int i, vec3 world, out vec3 toLight) {
  if (uLightPosition[i].w == 0.0) {
    toLight = -uLightPosition[i].xyz;
    return 1.0;
  }
  float reach = FromPoint(i, world, toLight);
  if (uLightPosition[i].w == 2.0) reach *= InTheCone(i, toLight);
  return reach;
}

vec3 HemisphereAmbient(vec3 n) { return mix(kGroundAmbient, kSkyAmbient, n.y * 0.5 + 0.5); }
)";

// The position and the model's columns are declared by the placement attributes put in front of
// this text. For the normal, take a scale of 2 along x only: m[0] is (2, 0, 0) and its squared
// length 4, so a normal (1, 1, 0) becomes (0.5, 1, 0), tilted as the stretched surface is. It is
// not of unit length, so its users normalize it. The simple path does its light sum here and
// passes on only colours and alpha; the outputs it leaves unread in the fragment stage are
// allowed, while an input read there without an output here would fail to link.
constexpr const char* kVertexBody = R"(
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aSurface;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec3 vSurface;
#ifdef SHADOW_MAPS
uniform mat4 uShadowMatrix[SHADOWS];  // world to the light's tile of the map
uniform float uShadowTexel;           // world metres a texel of the map covers, roughly
out vec4 vShadow[SHADOWED];           // where the point lies in light i's tile, before the divide
#endif
#ifdef SIMPLE
out float vAlpha;
#ifdef TEXTURED
out vec3 vDiffuse;  // the light times the colour, to be times the picture's
out vec3 vGlow;
#else
out vec3 vDisplay;  // the finished colour
#endif
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // A placement is a rotation times a scale, so dividing by the squared scale gives the
  // inverse transpose without inverting.
  mat3 m = mat3(model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-12)));
  vUv = aUv;
  vColor = aColor;
  vEmission = aEmission.rgb;
  vSurface = aSurface.xyz;
#ifdef SHADOW_MAPS
  // Pushed off the surface along its normal, so it does not shadow itself. The tile's
  // coordinates are affine in the position, so interpolated they are as exact as per pixel.
  vec3 pushed = vWorld + normalize(vNormal) * (1.5 * uShadowTexel);
  for (int i = 0; i < SHADOWED; ++i) vShadow[i] = uShadowMatrix[i] * vec4(pushed, 1.0);
#endif
#ifdef SIMPLE
  vec3 n = normalize(vNormal);
  vec3 light = HemisphereAmbient(n);
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 toLight;
    float reach = Arriving(i, vWorld, toLight);
    light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * reach;
  }
  // Squares and roots stand in for the sRGB curve. An instance has one colour, so its light
  // times its colour is exact here.
  vec3 diffuse = aColor.rgb * aColor.rgb * light, glow = aEmission.rgb * aEmission.rgb;
  vAlpha = aColor.a;
#ifdef TEXTURED
  vDiffuse = diffuse;
  vGlow = glow;
#else
  // Without a picture the whole colour is worked out here, and each pixel only blends
  // between its corners': the frame's pixels far outnumber the vertices.
  vDisplay = sqrt(min(diffuse + glow, 1.0));
#ifdef COLOUR_EFFECTS
  vDisplay = ColourEffects(vDisplay);
#endif
#endif
#endif
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kColourFunctions = R"(
// A close polynomial fit of the sRGB curve, cheaper than pow.
vec3 ToLinear(vec3 c) { return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878); }
// The sRGB curve from square roots (within half a step of 255), as pow costs a software
// renderer a logarithm and an exponential per channel.
vec3 ToDisplay(vec3 c) {
  vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
  return max(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0);
}
// Linear up to 0.8, then a soft shoulder to 1: lit colours keep their values, highlights
// and bright emission roll off instead of clipping to flat white. The shoulder's exp(-y) is
// the reciprocal of its first terms, within a step and a half of 255.
vec3 ToneMap(vec3 c) {
  vec3 y = max(c - 0.8, 0.0) * 5.0;
  return min(c, 0.8) + 0.2 * (1.0 - 1.0 / (1.0 + y * (1.0 + y * (0.5 + y / 6.0))));
}
)";

// With a picture, its colour is squared to roughly linear, lit, and rooted back: 0.5 becomes 0.25,
// and under a light of 1 it returns as 0.5. The clamp to 1 comes before the root, so strong light
// ends at white. The marker line sits only in the textured branch, because without a picture the
// vertex stage has already applied the colour effects and a second pass would apply them twice.
constexpr const char* kSimpleFragmentBody = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in float vAlpha;
#ifdef TEXTURED
in vec3 vDiffuse;
in vec3 vGlow;
#else
in vec3 vDisplay;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 picture = texture(uTexture, vUv);
  fragColor = vec4(sqrt(min(picture.rgb * picture.rgb * vDiffuse + vGlow, 1.0)), picture.a * vAlpha);
COLOUR_EFFECTS
#else
  fragColor = vec4(vDisplay, vAlpha);
#endif
}
)";

// Lights below SHADOWED use the tile of their own number, so the shadowed lights must come first
// in the uniform arrays, in tile order. A point outside its tile, behind the light or beyond the
// map's depth counts as lit. The roughness floor of 0.05 keeps a2 above 0, without which the
// highlight could divide 0 by 0. Dividing by alpha at the end undoes the blend's multiplication:
// with albedo alpha 0.2 and specular 0.3, alpha is 0.5, and before tone mapping the blend gives
// back 0.2 of the diffuse light plus the whole 0.3.
constexpr const char* kFullFragmentBody = R"(
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform samplerCube uEnvironment;
uniform float uEnvironmentLods;  // its lowest mip level
uniform vec3 uEnvironmentCentre;  // where it was drawn from
uniform vec3 uRoomLow, uRoomHigh; // the room's box around it
#ifdef SHADOW_MAPS
// The first SHADOWED lights have tiles, light i the tile i.
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadowTile[SHADOWS];    // the tile: left, bottom, right, top
in vec4 vShadow[SHADOWED];
#endif
uniform vec3 uCameraPosition;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec3 vSurface;  // metalness, smoothness, normal-mapped
out vec4 fragColor;
const float kPi = 3.14159265;
ALBEDO

vec3 SurfaceNormal(vec3 n) {
#ifndef NORMAL_MAP
  return n;
#else
  // The cotangent frame of the uv map from the derivatives of position and uv across the
  // screen; negated, as this world is left-handed.
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float scale = -inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
  vec3 m = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
  return normalize(mat3(t * scale, b * scale, n) * m);
#endif
}

#ifdef SHADOW_MAPS
float Lit(int tile) {
  vec4 p = vShadow[tile];
  if (p.w <= 0.0) return 1.0;
  p.xyz /= p.w;
  vec4 r = uShadowTile[tile];
  if (p.x < r.x || p.y < r.y || p.x > r.z || p.y > r.w || p.z >= 1.0) return 1.0;
  return texture(uShadowMap, p.xyz);
}
#endif

// The way from the cube map's centre to where a ray from this point leaves the room's box, so
// reflections stand where the things they mirror are, not as seen from the centre.
vec3 InTheRoom(vec3 ray) {
  vec3 safe = ray + vec3(equal(ray, vec3(0.0))) * 1e-5;
  vec3 exits = max((uRoomHigh - vWorld) / safe, (uRoomLow - vWorld) / safe);
  float along = min(min(exits.x, exits.y), exits.z);
  return along > 0.0 ? vWorld + ray * along - uEnvironmentCentre : ray;
}

// The split of reflected light between the highlight and the surface's own colour, fitted for
// use with a prefiltered environment (after Karis).
vec3 EnvironmentBrdf(vec3 f0, float roughness, float nDotV) {
  const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
  const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
  vec4 r = roughness * c0 + c1;
  float a004 = min(r.x * r.x, exp2(-9.28 * nDotV)) * r.x + r.y;
  vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
  return f0 * ab.x + ab.y;
}

struct Surface {
  vec3 n, v;
  float nDotV;
  vec3 f0, diffuseColour;
  float a2, k;  // roughness to the fourth, and the visibility term's
};

// Light i's diffuse and microfacet highlight, times `shadow`.
void AddLight(int i, float shadow, Surface s, inout vec3 diffuse, inout vec3 specular) {
  vec3 l;
  float reach = Arriving(i, vWorld, l);
  float nDotL = dot(s.n, l);
  if (reach <= 0.0 || nDotL <= 0.0) return;
  vec3 light = uLightColor[i].rgb * reach * nDotL * shadow;
  vec3 h = normalize(l + s.v);
  float nDotH = max(dot(s.n, h), 0.0);
  float d = nDotH * nDotH * (s.a2 - 1.0) + 1.0;
  float distribution = s.a2 / (kPi * d * d);
  float visibility = 0.25 / ((nDotL * (1.0 - s.k) + s.k) * (s.nDotV * (1.0 - s.k) + s.k));
  float facing = 1.0 - max(dot(s.v, h), 0.0), facing2 = facing * facing;
  vec3 fresnel = s.f0 + (1.0 - s.f0) * (facing2 * facing2 * facing);
  diffuse += s.diffuseColour * light;
  // Times pi: the lights' intensities are in the units of the diffuse term, which has no 1/pi.
  specular += distribution * visibility * fresnel * kPi * light;
}

void main() {
  vec4 albedo = Albedo();
  vec3 base = ToLinear(albedo.rgb);
  float metallic = vSurface.x;
  float roughness = clamp(1.0 - vSurface.y, 0.05, 1.0);
  vec3 geometric = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 n = SurfaceNormal(geometric);
  vec3 v = normalize(uCameraPosition - vWorld);
  float nDotV = max(dot(n, v), 1e-3);
  vec3 f0 = mix(vec3(0.04), base, metallic);
  vec3 diffuseColour = base * (1.0 - metallic);
  float a2 = roughness * roughness * roughness * roughness;
  float k = roughness * roughness * 0.5;

  Surface s = Surface(n, v, nDotV, f0, diffuseColour, a2, k);
  vec3 diffuse = vec3(0.0), specular = vec3(0.0);
#ifdef SHADOW_MAPS
  for (int i = 0; i < SHADOWED; ++i) AddLight(i, Lit(i), s, diffuse, specular);
#endif
  for (int i = SHADOWED; i < LIGHT_COUNT; ++i) AddLight(i, 1.0, s, diffuse, specular);

#ifdef ENVIRONMENT
  vec3 ambient = ToLinear(textureLod(uEnvironment, n, uEnvironmentLods - 1.0).rgb);
#ifdef MIRROR
  vec3 mirrored = ToLinear(textureLod(uEnvironment, InTheRoom(reflect(-v, n)), roughness * uEnvironmentLods).rgb);
#else
  // So rough a surface blurs the room's picture nearly as much as its light all round.
  vec3 mirrored = ambient;
#endif
#else
  // The hemisphere stands for light scattered all round: no bright spots to mirror.
  vec3 ambient = HemisphereAmbient(n);
  vec3 mirrored = HemisphereAmbient(reflect(-v, n)) * 0.35;
#endif
  diffuse += diffuseColour * ambient;
  specular += EnvironmentBrdf(f0, roughness, nDotV) * mirrored;

  // Glass lets its own colour through by its alpha and reflects over it in full, so it turns
  // to a mirror at grazing angles.
  // A glow outshines what its surface mirrors: screens and lamps show their own light.
  vec3 emission = ToLinear(vEmission);
  specular *= 1.0 - clamp(max(vEmission.r, max(vEmission.g, vEmission.b)), 0.0, 1.0);
  float alpha = clamp(albedo.a + max(specular.r, max(specular.g, specular.b)), 0.0, 1.0);
  vec3 colour = ((diffuse + emission) * albedo.a + specular) / max(alpha, 1e-3);
  fragColor = vec4(ToDisplay(ToneMap(colour)), alpha);
COLOUR_EFFECTS
}
)";

// A plain material's picture is the white one: its shader skips the lookup, which costs a
// software renderer more than the rest of the simple shading.
constexpr const char* kAlbedo = R"(
vec4 Albedo() {
#ifdef TEXTURED
  return vColor * texture(uTexture, vUv);
#else
  return vColor;
#endif
}
)";

// The post pass's colour effects on what the fragment writes, before it blends: on the colour
// within 0 and 1, as the pass would read it from the picture; the frame's fixed-point colour
// clamps the result.
constexpr const char* kColourEffectsAtTheEnd = R"(#ifdef COLOUR_EFFECTS
  fragColor.rgb = ColourEffects(clamp(fragColor.rgb, 0.0, 1.0));
#endif
)";

// Swaps the first occurrence only, and leaves the body as it is when the mark is missing.
void Replace(std::string& body, const std::string& mark, const char* with) {
  if (const std::size_t at = body.find(mark); at != std::string::npos) body.replace(at, mark.size(), with);
}

// The colour effects' defines and source, for shaders that apply them.
std::string ColourEffectsPart(unsigned features) {
  // With no features neither the define nor the function is emitted, and the #ifdef blocks that
  // call ColourEffects drop out with it.
  return features ? "#define COLOUR_EFFECTS\n" + ColourEffectsSource(features) : std::string();
}

// The body with its albedo and, when folded in, the colour effects.
std::string Completed(std::string body, const SceneShading& shading) {
  // The marks include their line break, so a whole line is replaced. The simple body has no albedo
  // mark and passes through unchanged.
  Replace(body, "ALBEDO\n", kAlbedo);
  // Done even when no effects are folded in, since the bare mark is not valid GLSL; the inserted
  // #ifdef then removes the call.
  Replace(body, "COLOUR_EFFECTS\n", kColourEffectsAtTheEnd);
  // Put in front only after the marks are replaced: its own "#define COLOUR_EFFECTS" line ends in
  // the same text as the mark and would be found first.
  return ColourEffectsPart(shading.colourEffects) + body;
}

// With 3 lights of which 1 is shadowed, LIGHT_COUNT is 3 and SHADOWED is 1, so the full path's
// first loop takes light 0 with its tile and the second takes lights 1 and 2. The counts must not
// exceed LIGHTS and SHADOWS, the sizes of the arrays they index.
std::string Header(const SceneShading& shading) {
  // The version directive has to be the very first line, so other pieces are only ever appended to
  // this one. The fragment stage has no default float precision, hence the explicit one.
  return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") +
         (shading.simple ? "#define SIMPLE\n" : "") + "#define LIGHTS " + std::to_string(kMaxSceneLights) +
         "\n#define SHADOWS " + std::to_string(kMaxShadowMaps) + "\n#define LIGHT_COUNT " +
         std::to_string(shading.lights) + "\n#define SHADOWED " + std::to_string(shading.shadowed) + "\n";
}

}  // namespace

// TEXTURED is set here for the simple path alone, as it decides which outputs that path declares;
// the full path's outputs are the same with or without a picture.
std::string SceneVertexShader(const SceneShading& shading) {
  std::string header = Header(shading);
  // The simple path colours a surface without a picture in full at its vertices.
  if (shading.simple && shading.textured) header += "#define TEXTURED\n";
  // Only this case finishes its colour at the vertices; the others apply the effects in the
  // fragment stage.
  if (shading.simple && !shading.textured) header += ColourEffectsPart(shading.colourEffects);
  // Guarded by the count because vShadow has SHADOWED entries, and GLSL does not allow an array of
  // size 0. The fragment shader needs the same guard.
  if (!shading.simple && shading.shadowed > 0) header += "#define SHADOW_MAPS\n";
  // GLSL needs a name declared before it is used, so the defines come first, then the lights and
  // attributes, and main last.
  return header + kLightUniforms + kPlacementAttributes + kVertexBody;
}

std::string SceneFragmentShader(const SceneShading& shading) {
  std::string header = Header(shading) + (shading.textured ? "#define TEXTURED\n" : "");
  // The light and colour functions are left out: the light arrives already summed from the
  // vertices, and squares and roots do the conversions.
  if (shading.simple) return header + Completed(kSimpleFragmentBody, shading);
  // Without this the surface keeps its interpolated normal, and neither the derivatives nor the
  // map's lookup is compiled in.
  if (shading.normalMapped) header += "#define NORMAL_MAP\n";
  if (shading.shadowed > 0) header += "#define SHADOW_MAPS\n";
  // Without it the ambient and the reflection come from the fixed sky and ground colours.
  if (shading.environment) header += "#define ENVIRONMENT\n";
  // Chooses the sharper, roughness-dependent lookup for the reflection; otherwise the ambient
  // sample is used again, saving one cube map read per pixel.
  if (shading.environment && shading.mirrors) header += "#define MIRROR\n";
  return header + kLightUniforms + kColourFunctions + Completed(kFullFragmentBody, shading);
}

}  // namespace kb
