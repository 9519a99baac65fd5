#pragma once
// Draws the meshes a camera sees, lit: opaque ones grouped by mesh and pictures, then the
// transparent ones from far to near. Without any light in the scene a default sun lights it,
// so shapes still read as solid. How it lights (see SceneShaders.h) is chosen per draw: the
// full path with the shadow maps and the room's cube map when given, or the simple one.

#include <cstdint>
#include <vector>

#include "frontend/gl/ProgramCache.h"
#include "frontend/post/ColourEffects.h"
#include "frontend/render/InstanceStream.h"
#include "frontend/render/RenderList.h"
#include "frontend/render/SceneShaders.h"
#include "frontend/render/TextureLibrary.h"

namespace kb {

class ShadowMaps;

struct SceneLighting {
  bool simple = false;                   // per-vertex diffuse light; no shadows nor reflections
  const ShadowMaps* shadows = nullptr;   // none when null
  GLuint environment = 0;                // the room's cube map; the hemisphere's ambient when 0
  float environmentLods = 0;             // its lowest mip level
  Vector3 environmentCentre;             // where it was drawn from
  Vector3 roomLow, roomHigh;             // the box of the room around it
  const ColourEffects* colourEffects = nullptr;  // the post pass's, folded into the shaders
};

class SceneRenderer {
 public:
  SceneRenderer(MeshLibrary& meshes, TextureLibrary& textures, gl::DrawCounter& draws);

  // The depth test and face culling the meshes are drawn with.
  static void UseWorldDepthAndFacing();
  void DrawOpaque(const RenderList& list, const CameraView& camera, const SceneLighting& lighting = {});
  void DrawTransparent(const RenderList& list, const CameraView& camera, const SceneLighting& lighting = {});

  // A light of the list in the shaders' order, with its shadow tile or -1. A draw is lit by
  // the first kMaxSceneLights of them that reach its meshes.
  struct ShaderLight {
    const LightData* light;
    int tile;
  };
  using LightMask = std::uint64_t;  // bit i: the light i of that order
  static constexpr std::size_t kMaxLights = 64;

 private:
  void Draw(const RenderList& list, const CameraView& camera, const SceneLighting& lighting,
            const std::vector<const DrawItem*>& items);
  // The reaching lights of a run as its shader reads them.
  struct PackedLights {
    int count = 0, shadowed = 0;
    float position[kMaxSceneLights * 4] = {}, color[kMaxSceneLights * 4] = {}, spot[kMaxSceneLights * 4] = {};
    float matrices[kMaxShadowMaps * 16] = {}, rects[kMaxShadowMaps * 4] = {};
  };
  gl::Program& ProgramFor(const SceneLighting& lighting, const Material& material, const PackedLights& lights);
  void SetUniforms(gl::Program& program, const CameraView& camera, const SceneLighting& lighting);
  static std::vector<ShaderLight> InShaderOrder(const RenderList& list, const SceneLighting& lighting);
  static PackedLights Pack(const std::vector<ShaderLight>& lights, LightMask reaching, const SceneLighting& lighting);
  static void UploadLights(gl::Program& program, const PackedLights& lights, bool simple);
  GLuint TextureOf(const std::string& picture);

  MeshLibrary& meshes_;
  TextureLibrary& textures_;
  gl::DrawCounter& draws_;
  gl::ProgramCache<int> programs_;  // by SceneShading::Bits
  InstanceStream instances_;
};

}  // namespace kb
