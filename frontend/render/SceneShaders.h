#pragma once
// The shaders of lit meshes, in two qualities. The full one shades each pixel with metalness
// and roughness (a microfacet highlight and Fresnel), normal maps through a cotangent frame
// taken from screen-space derivatives (the meshes carry no tangents), shadow maps, and the
// room's cube map for ambient light and reflections; the simple one lights each vertex with
// diffuse light only. Both light in linear colour and write display colour: highlights are
// rolled off (tone mapping), then gamma-encoded.

#include <string>

namespace kb {

inline constexpr int kMaxSceneLights = 12;
inline constexpr int kMaxShadowMaps = 2;

std::string SceneVertexShader(bool simple);
// Textured: the material has a picture; without one the shader skips the lookup.
std::string SceneFragmentShader(bool simple, bool textured);

}  // namespace kb
