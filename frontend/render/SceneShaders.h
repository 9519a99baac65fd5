#pragma once
// The shaders of lit meshes, in two qualities. The full one shades each pixel with metalness
// and roughness (a microfacet highlight and Fresnel), normal maps through a cotangent frame
// taken from screen-space derivatives (the meshes carry no tangents), shadow maps, and the
// room's cube map for ambient light and reflections; the simple one lights each vertex with
// diffuse light only, and finishes the colour of a surface without a picture there too. Both
// light in linear colour and write display colour: highlights are rolled off (tone mapping),
// then gamma-encoded.

#include <string>

namespace kb {

inline constexpr int kMaxSceneLights = 12;
inline constexpr int kMaxShadowMaps = 2;

// What a shader is built with. A software renderer pays for every branch of a shader that its
// pixels take apart, and for every loop it cannot unroll, so each case gets a shader of its own
// without the code it does not need.
struct SceneShading {
  bool simple = false;
  bool textured = false;     // the material has a picture
  bool normalMapped = false; // full path: the material has a normal map
  bool environment = false;  // full path: the room's cube map, else the hemisphere
  bool mirrors = false;      // full path with the cube map: the surface is smooth enough to mirror the room
  int shadowed = 0;          // full path: the first lights with shadow tiles, to kMaxShadowMaps
  int lights = 0;            // the lights it reads, to kMaxSceneLights
  // The post pass's colour effects folded into this shader (post::kGrade, kMixer, kVignette:
  // bits 2 to 4), applied to the display colour it writes.
  unsigned colourEffects = 0;

  int Bits() const {
    return simple | textured << 1 | normalMapped << 2 | environment << 3 | shadowed << 4 | lights << 6 |
           static_cast<int>(colourEffects << 8) | mirrors << 13;
  }
};
static_assert(kMaxShadowMaps < 4 && kMaxSceneLights < 16, "SceneShading::Bits packs them in 2 and 4 bits");

std::string SceneVertexShader(const SceneShading& shading);
std::string SceneFragmentShader(const SceneShading& shading);

}  // namespace kb
