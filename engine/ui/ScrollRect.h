#pragma once
// A scroll view: its content moves inside the viewport (none: the scroll view's own
// rectangle) when dragged, along the enabled axes, and is kept from leaving the viewport
// uncovered. The normalized position is 0 at the left and bottom and 1 at the right and top;
// content no larger than the viewport on an axis sits as its pivot puts it and reads 0 (1
// when it stands out below). The content can be replaced at any time. There is no inertia
// or elastic overshoot: the content stops where the finger leaves it.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace kb {

class ScrollRect final : public Component, public DragHandler {
  KB_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ActionList onValueChanged;  // with the normalized position (Vector2)

  void Fields(FieldVisitor& v) override;

  Vector2 NormalizedPosition();
  // Raise onValueChanged only when the position changes.
  void SetNormalizedPosition(Vector2 position) { Set(position, true); }
  void SetNormalizedPositionWithoutNotify(Vector2 position) { Set(position, false); }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  struct Bounds {
    UiRect view;
    UiRect content;  // grown to the view's size where smaller, around the content's pivot
  };
  Bounds Measure() const;
  static float AxisPosition(const Bounds& bounds, int axis);
  static Vector2 Position(const Bounds& bounds) { return {AxisPosition(bounds, 0), AxisPosition(bounds, 1)}; }
  void MoveToAxisPosition(Bounds& bounds, int axis, float position);
  void Set(Vector2 position, bool notify);
  void SettleLayout();
  void KeepViewCovered();
  void Report(Vector2 before);
  const RectTransform* View() const;
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }

  bool dragging_ = false;
  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
};

}  // namespace kb
