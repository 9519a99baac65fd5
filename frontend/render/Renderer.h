#pragma once
// Draws a whole frame of the world: the shadow maps and the room's cube map as the graphics
// settings ask, each camera's meshes (the main camera's with the world canvases), outlines, the
// screen blur, full-screen pictures, then the screen canvases on top. It goes straight into the
// window's own framebuffer, unless the blur reads it back, the window is of another size or the
// view is multisampled: then into an offscreen picture, copied onto the window. Either stays until the next frame, so it
// can be captured or saved.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "frontend/gl/Framebuffer.h"
#include "frontend/post/PostPass.h"
#include "frontend/render/BlurPass.h"
#include "frontend/render/CanvasPictures.h"
#include "frontend/render/OutlineRenderer.h"
#include "frontend/render/RuntimePictures.h"
#include "frontend/render/RoomCubeMap.h"
#include "frontend/render/SceneRenderer.h"
#include "frontend/render/ShadowMaps.h"
#include "frontend/render/SnapshotRenderer.h"
#include "frontend/text/GlyphAtlas.h"
#include "frontend/ui/UiRenderer.h"
#include "frontend/ui/WidgetPainter.h"

namespace kb {

class Renderer {
 public:
  // Needs a current OpenGL ES 3.0 context; throws std::runtime_error when it cannot be used.
  Renderer(std::shared_ptr<const Font> font, const std::filesystem::path& pictureFolder);

  // `window`: the size of the window's own framebuffer, with depth and stencil; none when it
  // cannot be drawn into.
  void Render(World& world, Vector2 window = {});
  // The last frame, rows from the bottom, fully opaque.
  std::shared_ptr<Texture> Capture() const;
  // Copies the last frame onto the window's own picture of the given size, when it was drawn
  // offscreen.
  void Present(int width, int height) const;
  // A picture of a detached tree for an icon (see SnapshotRenderer), whenever game code asks.
  std::shared_ptr<Texture> Snapshot(const GameObject& root, Vector3 eulerDegrees, int size) {
    return snapshots_.Take(root, eulerDegrees, size);
  }
  // Draw calls the last frame took.
  int DrawCalls() const { return draws_.Calls(); }
  long long Triangles() const { return draws_.Triangles(); }
  // World canvas pictures drawn again the last frame (the others showed what they showed).
  int CanvasPicturesRedrawn() const { return canvasPictures_.Redrawn(); }
  // Whether the last frame's colour effects were drawn by the scene shaders instead of a pass.
  bool FoldedAPostPass() const { return post_.FoldedAPass(); }

 private:
  // Where this frame is drawn, made this size.
  gl::Framebuffer& Target(const RenderList& list, Vector2 screen, Vector2 window, bool multisampled);
  // The shadow maps and the cube map this frame lights with, drawn where they must be.
  SceneLighting PrepareLighting(World& world, const RenderList& list);

  std::shared_ptr<const Font> font_;
  GlyphAtlas atlas_;
  gl::DrawCounter draws_;
  MeshLibrary meshes_;
  TextureLibrary textures_;
  SceneRenderer scene_;
  KeptRenderList list_;
  SnapshotRenderer snapshots_{scene_};
  ShadowMaps shadows_{meshes_, draws_};
  RoomCubeMap room_{scene_};
  std::uint64_t lastDrawnFrame_ = 0;  // the world frame last drawn
  bool cubeShadowed_ = false;  // whether the cube map's faces were drawn with shadows
  OutlineRenderer outlines_;
  BlurPass blur_;
  UiRenderer ui_;
  WidgetPainter painter_;
  CanvasPictures canvasPictures_{painter_, ui_, textures_};
  RuntimePictures runtimePictures_{textures_};
  gl::Framebuffer frame_{true};
  gl::Framebuffer window_ = gl::Framebuffer::Window();
  const gl::Framebuffer* drawnTo_ = nullptr;  // the last frame's
  PostPass post_{draws_};
  UiMesh widgets_;
};

}  // namespace kb
