/*
 * Turns drags and normalized positions into changes of the content's anchoredPosition. Both paths
 * measure view and content as canvas rectangles, note the position, shift the content, then
 * measure again to decide whether onValueChanged is raised. Reading or setting a position settles
 * the layout first; a drag works from the rectangles as they stand.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace kb {

void ScrollRect::Fields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("viewport", viewport);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("onValueChanged", onValueChanged);
  v.Method("SetNormalizedPosition", this, &ScrollRect::SetNormalizedPosition);
  v.Method("SetHorizontalNormalizedPosition", this, &ScrollRect::SetHorizontalNormalizedPosition);
  v.Method("SetVerticalNormalizedPosition", this, &ScrollRect::SetVerticalNormalizedPosition);
}

const RectTransform* ScrollRect::View() const {
  if (const RectTransform* view = viewport.Get()) return view;
  return Owner()->GetComponent<RectTransform>();
}

// Dereferences content, so callers check it first. Growing keeps the pivot point in place: with a
// view 100 wide, content from 0 to 60 and pivot 0.5, shortBy is 40 and the content becomes -20 to
// 80.
ScrollRect::Bounds ScrollRect::Measure() const {
  const RectTransform* view = View();
  Bounds b{view ? view->CanvasRect() : UiRect{}, content->CanvasRect()};
  for (int axis = 0; axis < 2; ++axis) {
    const float shortBy = Along(b.view.Size(), axis) - Along(b.content.Size(), axis);
    if (shortBy <= 0) continue;
    (axis == 0 ? b.content.x : b.content.y) -= shortBy * Along(content->pivot, axis);
    (axis == 0 ? b.content.width : b.content.height) += shortBy;
  }
  return b;
}

float ScrollRect::AxisPosition(const Bounds& b, int axis) {
  const float hidden = Along(b.content.Size(), axis) - Along(b.view.Size(), axis);
  const float viewMin = Along(b.view.Min(), axis), contentMin = Along(b.content.Min(), axis);
  if (hidden <= 1e-4f) return viewMin > contentMin ? 1.0f : 0.0f;
  // With the view starting at 0, the content at -50 and 200 hidden, this gives 0.25.
  return (viewMin - contentMin) / hidden;
}

void ScrollRect::MoveToAxisPosition(Bounds& b, int axis, float position) {
  const float hidden = Along(b.content.Size(), axis) - Along(b.view.Size(), axis);
  // AxisPosition solved for the content's low edge: position 0.25 with 200 hidden puts that edge
  // 50 below the view's.
  const float shift = Along(b.view.Min(), axis) - position * hidden - Along(b.content.Min(), axis);
  Along(content->anchoredPosition, axis) += shift;
  (axis == 0 ? b.content.x : b.content.y) += shift;
}

// The content's size may wait on this frame's layout (a list just filled).
void ScrollRect::SettleLayout() {
  if (World* world = GetWorld()) world->GetService<UiSystem>().ForceLayout();
}

Vector2 ScrollRect::NormalizedPosition() {
  if (!content) return {};
  SettleLayout();
  return Position(Measure());
}

void ScrollRect::Set(Vector2 position, bool notify) {
  if (!content) return;
  SettleLayout();
  Bounds b = Measure();
  const Vector2 before = Position(b);
  for (int axis = 0; axis < 2; ++axis)
    MoveToAxisPosition(b, axis, std::clamp(Along(position, axis), 0.0f, 1.0f));
  if (notify) Report(before);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::Report(Vector2 before) {
  const Vector2 after = Position(Measure());
  if (!(after == before)) onValueChanged.Invoke(Argument(after));
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
  const std::optional<Vector2> pointer = event.CanvasPoint();
  dragging_ = content && pointer;
  if (!dragging_) return;
  dragStartPointer_ = *pointer;
  dragStartContent_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
  const std::optional<Vector2> pointer = event.CanvasPoint();
  if (!dragging_ || !content || !pointer) return;
  const Vector2 before = Position(Measure());
  // Counted from the start of the drag, not from the last event, so after the finger overruns an
  // edge the content stays there until the finger has come back as far.
  const Vector2 moved = *pointer - dragStartPointer_;
  for (int axis = 0; axis < 2; ++axis)
    if (Scrolls(axis))
      Along(content->anchoredPosition, axis) = Along(dragStartContent_, axis) + Along(moved, axis);
  KeepViewCovered();
  Report(before);
}

void ScrollRect::KeepViewCovered() {
  const Bounds b = Measure();
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    // A negative low is a gap at the view's low edge: view at 0 and content at 30 give -30, which
    // moves the content back. Measured content is at least as large as the view, so both ends
    // cannot gape at once and one correction is enough.
    const float low = Along(b.view.Min(), axis) - Along(b.content.Min(), axis);
    const float high = Along(b.view.Max(), axis) - Along(b.content.Max(), axis);
    if (low < 0) Along(content->anchoredPosition, axis) += low;
    else if (high > 0) Along(content->anchoredPosition, axis) += high;
  }
}

}  // namespace kb
