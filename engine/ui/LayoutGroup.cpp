/*
 * Gives layout groups their common parts: choosing the children that take part, reporting the
 * group's totals, and turning offsets from the upper left into anchors and positions. A derived
 * group stores its totals while calculating an axis, and LayoutAlong then hands them on, so
 * calculation must come first.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace kb {

void LayoutGroup::LayoutGroupFields(FieldVisitor& v) {
  v.Field("padding", padding);
  v.Field("childAlignment", childAlignment);
}

LayoutProperties LayoutGroup::LayoutAlong(int axis, const TextMeasurer&) const {
  const LayoutSizes& t = totals_[axis];
  // The closing 0 ranks below the 1 of a LayoutElement, whose overrides therefore come first.
  return {t.min, t.preferred, t.flexible, 0};
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  const GameObject& self = *Owner();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    const GameObject& child = *self.Child(i);
    if (!child.ActiveSelf() || child.IsDestroyed()) continue;
    const LayoutElement* element = child.GetComponent<LayoutElement>();
    // A disabled LayoutElement has no say, so its child is laid out like the others.
    if (element && element->Enabled() && element->ignoreLayout) continue;
    if (RectTransform* rect = child.GetComponent<RectTransform>()) out.push_back(rect);
  }
  return out;
}

float LayoutGroup::OwnSize(int axis) const {
  const RectTransform* rect = Owner()->GetComponent<RectTransform>();
  return rect ? Along(rect->CanvasRect().Size(), axis) : 0;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  return axis == 0 ? FromLeft(childAlignment) : FromTop(childAlignment);
}

// In a group 400 wide with padding 10 on each side, content of 300 leaves a surplus of 80; an
// alignment of 0.5 starts it at 10 + 40 = 50. Content too large makes the surplus negative and,
// unless aligned to the start, begins before the padding.
float LayoutGroup::StartOffset(int axis, float required) const {
  const float surplus = OwnSize(axis) - (required + padding.Total(axis));
  return padding.Start(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) {
  // Written first, because the other overload reads sizeDelta to find the pivot.
  Along(child.sizeDelta, axis) = size;
  PlaceChild(child, axis, position);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position) {
  // Both anchors go to the left or top edge; with no stretch between them, sizeDelta is the
  // child's full size.
  const float edge = axis == 0 ? 0.0f : 1.0f;
  Along(child.anchorMin, axis) = edge;
  Along(child.anchorMax, axis) = edge;
  const float size = Along(child.sizeDelta, axis);
  const float pivot = Along(child.pivot, axis);
  // Positions run down from the top while y grows upwards, hence the signs: position 30, size 100
  // and pivot 0.25 give x 55 or y -105.
  Along(child.anchoredPosition, axis) = axis == 0 ? position + size * pivot : -position - size * (1 - pivot);
}

}  // namespace kb
