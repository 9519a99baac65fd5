/*
 * Works out widget rectangles from the anchors on demand and keeps them in step with the objects'
 * local positions. CanvasRect climbs to the root and comes back down through CanvasRectIn with
 * nothing cached, so a call costs the depth of the tree. In a layout, TakeBackObjectMove comes
 * first and PlaceObject last; placed_ and placedLocal_ carry the last position between them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace kb {

void RectTransform::Fields(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("anchoredPosition", anchoredPosition);
  v.Field("sizeDelta", sizeDelta);
  v.Method("SetSizeDelta", this, &RectTransform::SetSizeDelta);
  v.Method("SetAnchoredPosition", this, &RectTransform::SetAnchoredPosition);
}

RectTransform* RectTransform::ParentRect() const {
  const GameObject* parent = Owner() ? Owner()->Parent() : nullptr;
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Only a canvas on the topmost widget counts; nested ones are passed over, and the climb ends at a
// parent with no RectTransform.
Canvas* RectTransform::RootCanvas() const {
  const RectTransform* top = this;
  while (const RectTransform* up = top->ParentRect()) top = up;
  return top->Owner() ? top->Owner()->GetComponent<Canvas>() : nullptr;
}

// In a parent 400 wide, anchors at 0.25 and 0.75 lie at 100 and 300, and pivot 0.5 puts the
// reference at 200.
Vector2 RectTransform::AnchorReference(const UiRect& parent) const {
  const Vector2 low{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  const Vector2 high{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  return {low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
}

UiRect RectTransform::ParentCanvasRect() const {
  const RectTransform* parent = ParentRect();
  return parent ? parent->CanvasRect() : UiRect{};
}

UiRect RectTransform::CanvasRect() const {
  const RectTransform* parent = ParentRect();
  if (!parent) {
    const Canvas* canvas = Owner() ? Owner()->GetComponent<Canvas>() : nullptr;
    const Vector2 size =
        canvas && canvas->renderMode == RenderMode::ScreenSpace ? canvas->SizeInUnits() : sizeDelta;
    return {0, 0, size.x, size.y};
  }
  return CanvasRectIn(parent->CanvasRect());
}

UiRect RectTransform::CanvasRectIn(const UiRect& p) const {
  // Anchors 0 and 1 in a parent 400 wide with sizeDelta -20 give 380; a pivot of 0.5 and zero
  // anchoredPosition then put the left edge 10 in.
  const Vector2 size{p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                     p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
  const Vector2 at = AnchorReference(p) + anchoredPosition;
  return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

UiRect RectTransform::Rect() const {
  const Canvas* canvas = RootCanvas();
  return CanvasRect().Scaled(canvas ? canvas->ScaleFactor() : 1.0f);
}

Vector2 RectTransform::OffsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 change = offset - OffsetMin();
  // The opposite corner stays: with pivot 0.5, size 100 and position 0, moving the low offset from
  // -50 to -30 gives size 80 and position 10, so the high one is still 50.
  sizeDelta = sizeDelta - change;
  anchoredPosition += Vector2{change.x * (1 - pivot.x), change.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - OffsetMax();
  sizeDelta += change;
  anchoredPosition += Vector2{change.x * pivot.x, change.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const float span = Along(anchorMax, axis) - Along(anchorMin, axis);
  // For a size of 250 in a parent 400 wide with a span of 0.5, sizeDelta becomes 50.
  Along(sizeDelta, axis) = size - Along(ParentCanvasRect().Size(), axis) * span;
}

Vector3 RectTransform::LocalPosition() const {
  const RectTransform* parent = ParentRect();
  return parent ? LocalPositionIn(*parent, parent->CanvasRect()) : Owner()->LocalPosition();
}

Vector3 RectTransform::LocalPositionIn(const RectTransform& parent, const UiRect& p) const {
  const Vector2 parentPivot{p.x + p.width * parent.pivot.x, p.y + p.height * parent.pivot.y};
  const Vector2 local = AnchorReference(p) + anchoredPosition - parentPivot;
  return {local.x, local.y, Owner()->LocalPosition().z};
}

void RectTransform::SetLocalPosition(Vector3 local) {
  Owner()->SetLocalPosition(local);
  // With no parent rectangle only the object moves; otherwise anchoredPosition takes the
  // difference between `local` and where the rectangle puts the pivot now.
  if (!ParentRect()) return;
  const Vector3 now = LocalPosition();
  anchoredPosition += Vector2{local.x - now.x, local.y - now.y};
  // Recorded as a layout position, so that TakeBackObjectMove does not add this move again.
  placed_ = true;
  placedLocal_ = {local.x, local.y};
}

void RectTransform::TakeBackObjectMove() {
  if (!placed_ || !ParentRect()) return;
  const Vector3 now = Owner()->LocalPosition();
  // Laid out at 10 and animated to 25, the widget gains 15. placedLocal_ is not updated here, so
  // PlaceObject must run before the next call or the move counts twice.
  anchoredPosition += Vector2{now.x, now.y} - placedLocal_;
}

void RectTransform::PlaceObject(const UiRect* parentRect) {
  const RectTransform* parent = ParentRect();
  if (!parent) {
    // Roots other than a screen canvas keep the position their object has.
    if (const Canvas* canvas = Owner()->GetComponent<Canvas>();
        canvas && canvas->renderMode == RenderMode::ScreenSpace)
      PlaceRootCanvas(*canvas);
    return;
  }
  const Vector3 local = LocalPositionIn(*parent, parentRect ? *parentRect : parent->CanvasRect());
  Owner()->SetLocalPosition(local);
  placed_ = true;
  placedLocal_ = {local.x, local.y};
}

// A screen canvas sits on the screen in pixels, scaled by its factor, so that the world
// position of every widget below it is its pivot in pixels.
void RectTransform::PlaceRootCanvas(const Canvas& canvas) {
  const float scale = canvas.ScaleFactor();
  const UiRect rect = CanvasRect().Scaled(scale);
  const float depth = Owner()->LocalPosition().z;
  Owner()->SetLocalPosition({rect.width * pivot.x, rect.height * pivot.y, depth});
  Owner()->SetLocalScale({scale, scale, scale});
}

}  // namespace kb
