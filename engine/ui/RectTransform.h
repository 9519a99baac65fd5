#pragma once
// The rectangle of a widget, placed inside its parent's rectangle. Anchors are fractions of
// the parent's rectangle; with both anchors at one point the widget keeps its size
// (sizeDelta), with them apart it stretches and sizeDelta is what it has more than the span
// of its anchors. The pivot is the widget's own point (fractions of its size) that sits at
// anchoredPosition from the anchors' reference point.
//
// Rectangles are in canvas units, measured from the bottom left of the root canvas. A screen
// canvas's root rectangle is the screen divided by the canvas's scale factor; any other
// root (a world canvas, a template's top widget) is its own sizeDelta.
//
// The object's local position follows the rectangle once the UI has laid it out: it is the
// pivot relative to the parent's pivot, depth kept. Moving the object after that (an
// animation, SetPosition) moves the widget. Before its first layout only SetLocalPosition
// here places a widget by its local position.

#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"

namespace kb {

class Canvas;

class RectTransform final : public Component {
  KB_COMPONENT(RectTransform)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  void Fields(FieldVisitor& v) override;

  // The widget's rectangle in canvas units.
  UiRect CanvasRect() const;
  // The rectangle it has inside a parent of rectangle `parent`, for passes that go down the
  // tree with the parent's rectangle at hand.
  UiRect CanvasRectIn(const UiRect& parent) const;
  // The same in pixels: canvas units times the root canvas's scale factor. For a screen
  // canvas this is where the widget is on the screen.
  UiRect Rect() const;
  float Width() const { return CanvasRect().width; }
  float Height() const { return CanvasRect().height; }

  // The lower-left and upper-right corners relative to the anchors: for a stretched widget,
  // its insets from the edges it is anchored to.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);
  // Gives the widget this size along the axis (0 x, 1 y), keeping its anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetSizeDelta(Vector2 size) { sizeDelta = size; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition = position; }

  // The pivot relative to the parent's pivot, in canvas units, and the object's depth.
  Vector3 LocalPosition() const;
  void SetLocalPosition(Vector3 local);

  // Null at the top of a widget tree.
  RectTransform* ParentRect() const;
  // The canvas on the top of this widget tree; null for a tree outside any canvas.
  Canvas* RootCanvas() const;

  // Layout: takes moves made to the object since the last layout into anchoredPosition,
  // then (after layout) puts the object where the rectangle is.
  void TakeBackObjectMove();
  // `parentRect` is the parent's current rectangle (null at the top of the tree).
  void PlaceObject(const UiRect* parentRect);

 private:
  // Where the pivot sits when anchoredPosition is zero, in canvas units.
  Vector2 AnchorReference(const UiRect& parent) const;
  UiRect ParentCanvasRect() const;
  Vector3 LocalPositionIn(const RectTransform& parent, const UiRect& parentRect) const;
  void PlaceRootCanvas(const Canvas& canvas);

  bool placed_ = false;  // the object's local position was set by layout
  Vector2 placedLocal_;  // the local x and y layout last gave the object
};

}  // namespace kb
