#pragma once
// Turns widget trees into quads: images (plain, pictures, run-time pictures, filled bars),
// labels, and the caret of the focused text field, in tree order so later widgets cover
// earlier ones. Masks clip what lies below them, exactly, by cutting the quads. Images and
// labels take the theme's look for their kind (engine/ui/Theme.h).

#include "engine/render/RawImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiGeometry.h"
#include "frontend/text/GlyphAtlas.h"
#include "frontend/ui/UiMesh.h"

namespace kb {

class Graphic;
class InputField;

class WidgetPainter {
 public:
  WidgetPainter(const Font& font, GlyphAtlas& atlas) : font_(font), atlas_(atlas) {}

  // Adds the canvas's widgets, drawn with the transform from its units to clip space.
  void Paint(const Canvas& canvas, const Matrix4& toClip, bool caretVisible, UiMesh& mesh);
  // A run-time picture that covers the whole screen (`toClip` from pixels).
  void PaintScreenImage(const RawImage& image, Vector2 screen, const Matrix4& toClip, UiMesh& mesh);

 private:
  void Walk(const GameObject& object, const UiRect& clip);
  void PaintImage(const Graphic& image, const UiRect& rect, const UiRect& clip);
  void PaintNineSlice(const UiRect& rect, const NineSlice& slices, Color color, const UiRect& clip);
  void PaintText(const Graphic& text, const UiRect& rect, const UiRect& clip);
  void PaintCaret(const InputField& field, const UiRect& clip);
  // A quad with the picture's corners (u0, v0) at the bottom left and (u1, v1) at the top right.
  void Quad(UiRect rect, float u0, float v0, float u1, float v1, Color color, UiFill fill, const UiPicture& picture,
            const UiRect& clip);
  void Begin(const Matrix4& toClip, bool inWorld, UiMesh& mesh);

  const Font& font_;
  GlyphAtlas& atlas_;
  UiMesh* mesh_ = nullptr;
  Matrix4 toClip_;
  UiRect canvasRect_;
  bool inWorld_ = false;
  bool caretVisible_ = false;
  bool startBatch_ = true;
};

// Canvas units to clip space: a screen canvas by its scale factor over the screen, a world
// canvas by its object's placement and the camera's view and projection.
Matrix4 CanvasToClip(const Canvas& canvas, Vector2 screen, const Matrix4& viewProjection);
// Screen pixels to clip space.
Matrix4 PixelsToClip(Vector2 screen);

}  // namespace kb
