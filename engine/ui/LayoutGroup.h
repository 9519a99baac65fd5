#pragma once
// The base of components that lay out their children. The layout pass asks every group,
// children first, what it needs along an axis (CalculateLayout), then, parents first, has it
// place its children (SetLayout); x before y, since heights may follow widths. Positions are
// measured from the group's left and top edges, inside the padding; a placed child is
// anchored to those edges. Inactive children, children being destroyed, and children whose
// LayoutElement ignores layout take no part.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/RectTransform.h"

namespace kb {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;

  void Fields(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
  }
  float Total(int axis) const { return axis == 0 ? left + right : top + bottom; }
  float Start(int axis) const { return axis == 0 ? left : top; }
};

class LayoutGroup : public Component, public LayoutSource {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

  virtual void CalculateLayout(int axis, const TextMeasurer& measurer) = 0;
  virtual void SetLayout(int axis, const TextMeasurer& measurer) = 0;

  // What the last CalculateLayout found.
  LayoutProperties LayoutAlong(int axis, const TextMeasurer&) const override;

 protected:
  void LayoutGroupFields(FieldVisitor& v);
  std::vector<RectTransform*> LayoutChildren() const;
  float OwnSize(int axis) const;
  // 0 to 1: where along the axis spare room puts the children (0 left or top).
  float AlignmentOnAxis(int axis) const;
  // Where content `required` long (padding not included) starts, by the alignment.
  float StartOffset(int axis, float required) const;
  void SetTotals(int axis, LayoutSizes totals) { totals_[axis] = totals; }
  LayoutSizes Totals(int axis) const { return totals_[axis]; }

  static void PlaceChild(RectTransform& child, int axis, float position, float size);
  // Keeps the child's own size.
  static void PlaceChild(RectTransform& child, int axis, float position);

 private:
  LayoutSizes totals_[2];
};

// Components that size their own widget (fitters). They run in both passes: after their
// object's groups have worked out its content, and before those groups place the children.
class LayoutSelfController {
 public:
  virtual ~LayoutSelfController() = default;
  virtual void SetLayout(int axis, const TextMeasurer& measurer) = 0;
};

}  // namespace kb
