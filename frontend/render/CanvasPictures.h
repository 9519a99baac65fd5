#pragma once
// The pictures of world canvases that are shown on a mesh (CanvasTexture): each canvas is
// painted into its own offscreen picture at its own resolution, and the texture library
// answers the picture's name with it, so the face mesh draws it lit like the room. The widget
// geometry is built every frame (cheap) but drawn into the picture only when it differs from
// the last drawn one, so a screen that shows the same thing costs no drawing.

#include <map>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "frontend/gl/Framebuffer.h"
#include "frontend/render/TextureLibrary.h"
#include "frontend/ui/UiRenderer.h"
#include "frontend/ui/WidgetPainter.h"

namespace kb {

class CanvasPictures {
 public:
  CanvasPictures(WidgetPainter& painter, UiRenderer& ui, TextureLibrary& textures)
      : painter_(painter), ui_(ui), textures_(textures) {}

  // Brings the picture of every canvas with a CanvasTexture up to date. Leaves another
  // framebuffer bound: the caller binds its own again.
  void Update(const std::vector<Canvas*>& canvases, bool caretVisible);
  // Pictures drawn by the last update.
  int Redrawn() const { return redrawn_; }

 private:
  struct Picture {
    gl::Framebuffer frame{false};
    UiMesh drawn;
    std::vector<std::string> assets;  // the drawn batches' asset names, kept apart from the widgets
    bool used = false;
  };

  void Draw(Picture& picture, UiMesh& mesh, int width, int height);

  WidgetPainter& painter_;
  UiRenderer& ui_;
  TextureLibrary& textures_;
  std::map<std::string, Picture, std::less<>> pictures_;  // by picture name
  UiMesh mesh_;
  int redrawn_ = 0;
};

}  // namespace kb
