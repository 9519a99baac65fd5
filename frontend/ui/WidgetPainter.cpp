/*
 * Walks a canvas's object tree and appends quads to a mesh, parents before children. Paint and
 * PaintScreenImage first call Begin, which stores the target mesh, the transform and whether the
 * canvas is in the world; the painting methods rely on that state. Walk passes a clip rectangle
 * down the tree, narrowed by masks, and hands components to the method for their kind. Everything
 * ends in Quad, which cuts to the clip, picks or opens a batch and writes the vertices.
 */
#include "frontend/ui/WidgetPainter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "frontend/text/TextLayout.h"

namespace kb {

namespace {

// Reaches from -1e9 to 1e9 both ways, so intersecting with it leaves ordinary rectangles whole.
constexpr UiRect kEverywhere{-1e9f, -1e9f, 2e9f, 2e9f};
constexpr float kCaretWidth = 0.08f;  // ems

// Red goes in the lowest byte, so on a little-endian machine the bytes lie in memory as R, G, B,
// A, the order the vertex attribute reads. Adding 0.5 rounds: 0.5 becomes 128.
std::uint32_t Pack(Color c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

// On a screen 800 wide, x 0 maps to -1 and 800 to 1. A size of zero gives a scale of 0 instead of
// a division by zero.
Matrix4 PixelsToClip(Vector2 screen) {
  Matrix4 m;
  m.At(0, 0) = screen.x > 0 ? 2.0f / screen.x : 0;
  m.At(1, 1) = screen.y > 0 ? 2.0f / screen.y : 0;
  m.At(0, 3) = -1;
  m.At(1, 3) = -1;
  return m;
}

Matrix4 CanvasToClip(const Canvas& canvas, Vector2 screen, const Matrix4& viewProjection) {
  if (canvas.renderMode == RenderMode::ScreenSpace) {
    const float s = canvas.ScaleFactor();
    return PixelsToClip(screen) * Matrix4::TRS({}, Quaternion::Identity(), {s, s, 1});
  }
  const GameObject& owner = *canvas.Owner();
  const RectTransform* rect = owner.GetComponent<RectTransform>();
  // Canvas units count from the rectangle's corner, the object's transform from its pivot. With
  // width 800 and pivot 0.5, x 400 lands on the object's origin.
  const Vector2 origin = rect ? Vector2{rect->sizeDelta.x * rect->pivot.x, rect->sizeDelta.y * rect->pivot.y} : Vector2{};
  return viewProjection * owner.LocalToWorld() * Matrix4::TRS({-origin.x, -origin.y, 0}, Quaternion::Identity(), Vector3::One());
}

void WidgetPainter::Begin(const Matrix4& toClip, bool inWorld, UiMesh& mesh) {
  mesh_ = &mesh;
  toClip_ = toClip;
  inWorld_ = inWorld;
  // Makes the next quad open a batch even if its picture matches the last one, since that batch
  // has another transform.
  startBatch_ = true;
}

void WidgetPainter::Paint(const Canvas& canvas, const Matrix4& toClip, bool caretVisible, UiMesh& mesh) {
  Begin(toClip, canvas.renderMode == RenderMode::WorldSpace, mesh);
  caretVisible_ = caretVisible;
  const RectTransform* root = canvas.Owner()->GetComponent<RectTransform>();
  canvasRect_ = root ? root->CanvasRect() : kEverywhere;
  Walk(*canvas.Owner(), kEverywhere);
}

void WidgetPainter::PaintScreenImage(const RawImage& image, Vector2 screen, const Matrix4& toClip, UiMesh& mesh) {
  if (!image.texture) return;
  Begin(toClip, false, mesh);
  Quad({0, 0, screen.x, screen.y}, 0, 0, 1, 1, image.color, UiFill::Picture,
       {UiPicture::Kind::RunTime, nullptr, image.texture}, kEverywhere);
}

void WidgetPainter::Walk(const GameObject& object, const UiRect& clip) {
  // An inactive object hides its whole subtree, as does a disabled canvas below; other disabled
  // components are skipped alone.
  if (!object.ActiveSelf()) return;
  if (const auto* canvas = object.GetComponent<Canvas>(); canvas && !canvas->Enabled()) return;
  UiRect inner = clip;
  if (const auto* rect = object.GetComponent<RectTransform>()) {
    const UiRect box = rect->CanvasRect();
    const auto* mask = object.GetComponent<Mask>();
    const bool masks = mask && mask->Enabled();
    for (const auto& component : object.Components()) {
      if (!component->Enabled()) continue;
      if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
        // A mask can hide its own graphic and still clip the children.
        if (masks && !mask->showMaskGraphic) continue;
        if (dynamic_cast<const Image*>(graphic)) PaintImage(*graphic, box, clip);
        else if (dynamic_cast<const Text*>(graphic)) PaintText(*graphic, box, clip);
      } else if (const auto* raw = dynamic_cast<const RawImage*>(component.get())) {
        if (raw->texture)
          Quad(box, 0, 0, 1, 1, Faded(raw->color, GroupAlpha(object)), UiFill::Picture,
               {UiPicture::Kind::RunTime, nullptr, raw->texture}, clip);
      } else if (const auto* field = dynamic_cast<const InputField*>(component.get())) {
        PaintCaret(*field, clip);
      }
    }
    // Narrowed only after the object's own components, which are drawn with the parent's clip.
    if (masks) inner = clip.Intersection(box);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), inner);
}

// The batch keeps a pointer to the sprite's name, so the widget must outlive the drawing of the
// mesh.
void WidgetPainter::PaintImage(const Graphic& graphic, const UiRect& rect, const UiRect& clip) {
  const auto& image = static_cast<const Image&>(graphic);
  UiRect shown = rect;
  float u1 = 1;
  // Width and u shrink together, so a fill of 0.25 shows the picture's left quarter instead of
  // squeezing it all in.
  if (image.filled) {
    shown.width *= image.FillAmount();
    u1 = image.FillAmount();
  }
  // The style is chosen from the full rectangle, the slices from the filled part. Without a slice
  // picture the image falls back to its sprite, or to plain colour if it names none.
  const NineSlice slices = ThemeSlices(ThemeStyleOf(image, rect, canvasRect_), image.ShownPressed(), shown);
  if (slices.picture)
    PaintNineSlice(shown, slices, image.DrawnColor(), clip);
  else if (image.sprite.empty())
    Quad(shown, 0, 0, u1, 1, image.DrawnColor(), UiFill::Solid, {}, clip);
  else
    Quad(shown, 0, 0, u1, 1, image.DrawnColor(), UiFill::Picture, {UiPicture::Kind::Asset, &image.sprite, nullptr}, clip);
}

// Three columns and three rows: the corners keep their size, the edges stretch one way, the
// middle both.
void WidgetPainter::PaintNineSlice(const UiRect& rect, const NineSlice& slices, Color color, const UiRect& clip) {
  const UiPicture picture{UiPicture::Kind::Asset, slices.picture, nullptr};
  const float c = slices.corner, b = slices.border;
  // A width of 100 with corners of 12 is cut at 0, 12, 88 and 100; a border of 0.25 cuts the
  // picture at 0, 0.25, 0.75 and 1.
  const float xs[4] = {rect.x, rect.x + c, rect.x + rect.width - c, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + c, rect.y + rect.height - c, rect.y + rect.height};
  const float uv[4] = {0, b, 1 - b, 1};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const UiRect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
      // In a rectangle narrower than two corners the middle column's width is negative, so it is
      // left out.
      if (cell.width <= 0 || cell.height <= 0) continue;
      Quad(cell, uv[column], uv[row], uv[column + 1], uv[row + 1], color, UiFill::Picture, picture, clip);
    }
}

void WidgetPainter::PaintText(const Graphic& graphic, const UiRect& rect, const UiRect& clip) {
  const auto& text = static_cast<const Text&>(graphic);
  if (text.text.empty()) return;
  const Color color = text.DrawnColor();
  // Leaving here saves the layout and keeps invisible text from taking room in the atlas.
  if (color.a <= 0) return;
  const UiPicture glyphs{UiPicture::Kind::Glyphs, nullptr, nullptr};
  const float size = ThemeFontSizeOf(text, MeasureText(font_, text.text, text.fontSize), rect);
  for (const PlacedGlyph& placed : PlaceText(font_, text.text, size, rect, ThemeAlignmentOf(text)).glyphs) {
    // Copied, because a restart of the atlas empties the map that holds it.
    const AtlasGlyph g = atlas_.Glyph(placed.codepoint);
    if (!g.visible) continue;
    // With the pen at y 100, size 20 and g.top 0.75, the top is at 115. Quad wants the bottom edge
    // first, so g.v1 is passed before g.v0.
    const float top = placed.pen.y + g.top * size;
    Quad({placed.pen.x + g.left * size, top - g.height * size, g.width * size, g.height * size}, g.u0, g.v1, g.u1,
         g.v0, color, UiFill::Glyph, glyphs, clip);
  }
}

void WidgetPainter::PaintCaret(const InputField& field, const UiRect& clip) {
  if (!caretVisible_ || !field.IsFocused()) return;
  const Text* text = field.textComponent.Get();
  const RectTransform* rect = text ? text->Owner()->GetComponent<RectTransform>() : nullptr;
  if (!rect || !text->IsActiveAndEnabled()) return;
  const float size = text->fontSize;
  const Vector2 end = PlaceText(font_, text->text, size, rect->CanvasRect(), text->alignment).end;
  // Descent is negative, so the caret starts below the baseline and reaches up to the ascent.
  const float bottom = end.y + font_.Descent() * size;
  // At least one unit wide: size 10 would give only 0.8.
  Quad({end.x, bottom, std::max(kCaretWidth * size, 1.0f), (font_.Ascent() - font_.Descent()) * size}, 0, 0, 1, 1,
       text->DrawnColor(), UiFill::Solid, {}, clip);
}

void WidgetPainter::Quad(UiRect rect, float u0, float v0, float u1, float v1, Color color, UiFill fill,
                         const UiPicture& picture, const UiRect& clip) {
  // Texture coordinates are interpolated over the uncut rectangle, so clipping trims the picture
  // without shifting it: cutting the left 25 off a width of 100 starts u a quarter of the way
  // along.
  const UiRect cut = rect.Intersection(clip);
  if (cut.width <= 0 || cut.height <= 0 || color.a <= 0) return;
  auto u = [&](float x) { return u0 + (u1 - u0) * (x - rect.x) / rect.width; };
  auto v = [&](float y) { return v0 + (v1 - v0) * (y - rect.y) / rect.height; };

  // Only the last batch can be joined; reaching further back would change which widget covers
  // which.
  UiBatch* open = startBatch_ || mesh_->batches.empty() ? nullptr : &mesh_->batches.back();
  const bool joins = open && (fill == UiFill::Solid || open->picture.kind == UiPicture::Kind::None ||
                              open->picture == picture);
  if (!joins) {
    // A batch opened by a plain quad has no picture yet; the first picture quad to join gives it
    // one, which the plain quads ignore.
    mesh_->batches.push_back({fill == UiFill::Solid ? UiPicture{} : picture, toClip_, inWorld_,
                              static_cast<std::uint32_t>(mesh_->indices.size()), 0});
    startBatch_ = false;
  } else if (fill != UiFill::Solid && open->picture.kind == UiPicture::Kind::None) {
    open->picture = picture;
  }
  // Fetched afresh, since push_back may have moved the batches and left the earlier pointer
  // dangling.
  UiBatch& batch = mesh_->batches.back();

  // Indices count from the start of the whole mesh, so all batches can share one vertex buffer.
  const auto first = static_cast<std::uint32_t>(mesh_->vertices.size());
  const std::uint32_t packed = Pack(color);
  const float f = static_cast<float>(fill);
  const float x0 = cut.x, y0 = cut.y, x1 = cut.x + cut.width, y1 = cut.y + cut.height;
  mesh_->vertices.insert(mesh_->vertices.end(), {{x0, y0, u(x0), v(y0), packed, f},
                                                 {x1, y0, u(x1), v(y0), packed, f},
                                                 {x1, y1, u(x1), v(y1), packed, f},
                                                 {x0, y1, u(x0), v(y1), packed, f}});
  mesh_->indices.insert(mesh_->indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  batch.indexCount += 6;
}

}  // namespace kb
