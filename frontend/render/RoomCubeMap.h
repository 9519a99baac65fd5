#pragma once
// A cube map of the room around a point, for the full lighting path's ambient light and
// reflections: the six faces drawn with the scene's own renderer (shadows, no reflections of
// its own), then mipmapped, so rough surfaces read blurrier levels. Drawn again only when
// what the room holds or how it is lit changes, or the point moves away.

#include <cstdint>

#include "frontend/gl/GlObjects.h"
#include "frontend/render/SceneRenderer.h"

namespace kb {

class RoomCubeMap {
 public:
  static constexpr int kFaceSize = 128;

  explicit RoomCubeMap(SceneRenderer& scene) : scene_(scene) {}

  // Draws the faces if the list or the centre changed enough since the last time; true then.
  // Leaves the framebuffer unbound.
  bool Update(const RenderList& list, Vector3 centre, std::uint32_t layers, const SceneLighting& lighting);
  // Drawn again at the next update, whatever changed.
  void Invalidate() { signature_ = 0; }

  GLuint Texture() const { return cube_.Id(); }
  float Lods() const;
  Vector3 Centre() const { return centre_; }
  // The box of the opaque meshes around the centre when they were drawn: the room's walls.
  Vector3 RoomLow() const { return low_; }
  Vector3 RoomHigh() const { return high_; }

 private:
  void Draw(const RenderList& list, Vector3 centre, std::uint32_t layers, const SceneLighting& lighting);

  SceneRenderer& scene_;
  gl::TextureId cube_;
  gl::FramebufferId framebuffer_;
  gl::RenderbufferId depth_;
  std::uint64_t signature_ = 0;
  Vector3 centre_, low_, high_;
};

}  // namespace kb
