/*
 * Runs a frame from start to finish: canvas and run-time pictures, the render list, shadows and
 * cube map, the cameras in order, post effects and blur, then the flat pictures and canvases on
 * top. Target picks the framebuffer once the list is known, and drawnTo_ remembers it for Capture
 * and Present. Work with framebuffers of its own comes before the frame is cleared, and the
 * interface comes after the effects so that they leave it alone.
 */
#include "frontend/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasTexture.h"
#include "engine/ui/UiSystem.h"

namespace kb {

namespace {
constexpr Color kBackground{0.13f, 0.14f, 0.16f, 1};
constexpr double kCaretBlinkSeconds = 0.5;

// Such a canvas is drawn into its picture, which its face mesh shows.
bool OnItsOwnPicture(const Canvas& canvas) {
  // A disabled CanvasTexture counts as none, so its canvas is drawn into the view again.
  const auto* surface = canvas.Owner()->GetComponent<CanvasTexture>();
  return surface && surface->Enabled();
}

bool DrawnStraightIntoTheView(const Canvas& canvas) {
  return canvas.renderMode == RenderMode::WorldSpace && !OnItsOwnPicture(canvas);
}

// Whether only the scene shaders draw into the 3D view this frame: canvases drawn straight
// into it and outlines have shaders of their own, which leave the colour effects to the pass.
bool OnlyMeshesInView(const RenderList& list, const std::vector<Canvas*>& canvases) {
  // An outline with no alpha or no width shows nothing, so it does not stop the scene shaders from
  // taking over the colour effects.
  const auto shows = [](const OutlineGroup& outline) { return outline.color.a > 0 && outline.width > 0; };
  return std::ranges::none_of(canvases, [](const Canvas* c) { return DrawnStraightIntoTheView(*c); }) &&
         std::ranges::none_of(list.outlines, shows);
}
}  // namespace

// Members are built in the order the header declares them, not the order here: the font comes
// before the atlas and painter that dereference it, so it must not be null.
Renderer::Renderer(std::shared_ptr<const Font> font, const std::filesystem::path& pictureFolder)
    : font_(std::move(font)),
      atlas_(*font_),
      scene_(meshes_, textures_, draws_),
      outlines_(meshes_, draws_),
      blur_(draws_),
      ui_(atlas_, textures_, draws_),
      painter_(*font_, atlas_) {
  textures_.SetPictureFolder(pictureFolder);
}

void Renderer::Render(World& world, Vector2 window) {
  const Vector2 screen = world.ScreenSize();
  const std::vector<Canvas*> canvases = world.GetService<UiSystem>().RootCanvases();
  // One blink lasts a second: at 10.3 s the remainder is 0.3 and the caret shows, at 10.7 s it is
  // hidden.
  const bool caret = std::fmod(world.GetTime().RealTime(), 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  // Reset before the canvas pictures are updated, so that their draw calls count towards this
  // frame.
  draws_.Reset();
  canvasPictures_.Update(canvases, caret);
  runtimePictures_.Update(world);
  textures_.SetMipLimit(world.GetService<RenderSettings>().textureMipLimit);
  const RenderList& list = list_.Update(world);
  gl::Framebuffer& frame = Target(list, screen, window, world.GetService<RenderSettings>().msaaSamples > 0);
  drawnTo_ = &frame;
  // Comes before the frame is cleared and drawn: drawing cube faces leaves framebuffer 0 bound and
  // the viewport at the size of a face.
  SceneLighting lighting = PrepareLighting(world, list);
  post_.BeginScene(world, frame, OnlyMeshesInView(list, canvases));
  // Set after PrepareLighting, so the cube map's faces are drawn before the colour effects are
  // handed to the scene shaders.
  lighting.colourEffects = post_.Folded();
  const Color clear = post_.Background(kBackground);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SceneRenderer::UseWorldDepthAndFacing();

  for (std::size_t i = 0; i < list.cameras.size(); ++i) {
    const CameraView& camera = list.cameras[i];
    // Overlays start with empty depth but keep the colours, so a carried thing is not cut off by a
    // wall the main camera drew.
    if (i > 0) glClear(GL_DEPTH_BUFFER_BIT);
    scene_.DrawOpaque(list, camera, lighting);
    // World canvases are drawn once, with the main camera, between its opaque and transparent
    // meshes, so that transparent ones blend over them.
    if (i == 0) {
      widgets_.Clear();
      for (const Canvas* canvas : canvases)
        if (DrawnStraightIntoTheView(*canvas))
          painter_.Paint(*canvas, CanvasToClip(*canvas, screen, camera.viewProjection), caret, widgets_);
      ui_.Draw(widgets_);
    }
    scene_.DrawTransparent(list, camera, lighting);
    outlines_.Draw(list, camera, screen);
  }
  post_.Finish(frame);
  if (list.blurRadius) {
    blur_.Apply(frame, *list.blurRadius);
    frame.Bind();
  }

  // The mesh still holds the world canvases' widgets, which would otherwise be drawn a second
  // time.
  widgets_.Clear();
  const Matrix4 pixels = PixelsToClip(screen);
  for (const RawImage* image : list.screenImages) painter_.PaintScreenImage(*image, screen, pixels, widgets_);
  for (const Canvas* canvas : canvases)
    if (canvas->renderMode == RenderMode::ScreenSpace)
      painter_.Paint(*canvas, CanvasToClip(*canvas, screen, {}), caret, widgets_);
  ui_.Draw(widgets_);
  textures_.DropUnused();
}

gl::Framebuffer& Renderer::Target(const RenderList& list, Vector2 screen, Vector2 window, bool multisampled) {
  // Sizes are truncated to whole pixels and kept at 1 or more, so a screen of size 0 still gets a
  // valid framebuffer.
  const int width = std::max(1, static_cast<int>(screen.x)), height = std::max(1, static_cast<int>(screen.y));
  // The blur reads the frame back as a picture; a window of another size takes it scaled; the
  // multisampled view resolves only into a picture of its own format.
  const bool offscreen = list.blurRadius || !(window == screen) || multisampled;
  gl::Framebuffer& frame = offscreen ? frame_ : window_;
  frame.Resize(width, height);
  return frame;
}

SceneLighting Renderer::PrepareLighting(World& world, const RenderList& list) {
  const RenderSettings& settings = world.GetService<RenderSettings>();
  SceneLighting lighting;
  lighting.simple = !settings.detailedLighting;
  const std::uint64_t frame = world.GetTime().FrameCount();
  // Stored before the early return, so frames drawn with simple lighting also count as drawn.
  const std::uint64_t lastDrawn = std::exchange(lastDrawnFrame_, frame);
  if (lighting.simple || list.cameras.empty()) return lighting;
  const CameraView& main = list.cameras.front();
  if (settings.shadows) {
    // Shadows go first, because the cube map's faces below are lit with them.
    shadows_.Render(list, main.layers);
    lighting.shadows = &shadows_;
  }
  if (settings.reflections) {
    // The cube map's signature is made from the list and the layers only, so a switch of the
    // shadow setting has to be reported to it.
    if (cubeShadowed_ != settings.shadows) room_.Invalidate();
    cubeShadowed_ = settings.shadows;
    // After frame 41, frame 42 redraws gradually, while frame 50 follows a gap and draws the
    // remaining faces at once. The environment is read only afterwards, since the update may swap
    // cubes.
    room_.Update(list, main.position, main.layers, lighting, frame != lastDrawn + 1);
    lighting.environment = room_.Texture();
    lighting.environmentLods = room_.Lods();
    lighting.environmentCentre = room_.Centre();
    lighting.roomLow = room_.RoomLow();
    lighting.roomHigh = room_.RoomHigh();
  }
  return lighting;
}

std::shared_ptr<Texture> Renderer::Capture() const {
  const gl::Framebuffer& drawn = drawnTo_ ? *drawnTo_ : frame_;
  auto picture = std::make_shared<Texture>(drawn.Width(), drawn.Height());
  // A framebuffer without a size gives a picture without pixels, and there is nothing to read.
  if (picture->pixels.empty()) return picture;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn.Id());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, drawn.Width(), drawn.Height(), GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels.data());
  // Blending leaves traces in the alpha channel that a screen never shows.
  for (std::uint32_t& pixel : picture->pixels) pixel |= 0xff000000u;
  return picture;
}

void Renderer::Present(int width, int height) const {
  // A frame_ without an id has not been created yet, so there is nothing to copy either.
  if (drawnTo_ != &frame_ || !frame_.Id()) return;  // drawn straight into the window
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.Id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Equal sizes copy pixel for pixel; a 1280x720 frame on a 1920x1080 window is smoothed by linear
  // filtering.
  const bool sameSize = width == frame_.Width() && height == frame_.Height();
  glBlitFramebuffer(0, 0, frame_.Width(), frame_.Height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    sameSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace kb
