#pragma once
// The depth of the opaque meshes seen from the lights that cast shadows (Light::shadows, the
// brightest first, at most kMaxShadowMaps), each in a tile of one depth texture that the full
// lighting path compares against. A sun sees the whole scene straight along its rays; a spot
// its cone; a lamp, hung high as room lamps are, the room below it. The tiles are drawn again
// only when the meshes or the lights change (SceneSignature).

#include <cstdint>
#include <vector>

#include "engine/math/Matrix4.h"
#include "frontend/gl/DrawCounter.h"
#include "frontend/gl/Program.h"
#include "frontend/render/InstanceStream.h"
#include "frontend/render/MeshLibrary.h"
#include "frontend/render/RenderList.h"
#include "frontend/render/SceneShaders.h"

namespace kb {

class ShadowMaps {
 public:
  static constexpr int kTileSize = 1024;

  ShadowMaps(MeshLibrary& meshes, gl::DrawCounter& draws);

  // Draws the tiles for the list's lights, with the meshes on the given layers, unless they
  // show the same as last time. Leaves the framebuffer unbound.
  void Render(const RenderList& list, std::uint32_t layers);

  GLuint Texture() const { return depth_.Id(); }
  int Count() const { return static_cast<int>(tiles_.size()); }
  // The tile of list.lights[light], or -1.
  int TileOf(std::size_t light) const { return light < tileOfLight_.size() ? tileOfLight_[light] : -1; }
  struct Tile {
    Matrix4 toMap;  // world to the map's texture coordinates and depth
    float rect[4];  // left, bottom, right, top in texture coordinates
    float texel;    // metres a texel covers near the lit things, for the self-shadow offset
  };
  const std::vector<Tile>& Tiles() const { return tiles_; }

 private:
  MeshLibrary& meshes_;
  gl::DrawCounter& draws_;
  gl::Program program_;
  InstanceStream instances_;
  gl::TextureId depth_;
  gl::FramebufferId framebuffer_;
  std::vector<Tile> tiles_;
  std::vector<int> tileOfLight_;
  std::uint64_t signature_ = 0;
};

// A view from `eye` along `forward`, left-handed as the cameras' (x right, y up, z ahead).
Matrix4 ViewAlong(Vector3 eye, Vector3 forward);

}  // namespace kb
