/*
 * Measures the children of a row or column, then gives each a cell. CalculateLayout adds sizes up
 * along the main axis and takes the largest across it. SetLayout for an axis must follow
 * CalculateLayout for it, since SetAlong divides the room by the stored totals; SetAcross asks the
 * children afresh. Both passes read children through ChildSizes, so they work by the same rules.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace kb {

namespace {
// Low wins over high when they cross, as a widget's minimum outranks the room it may take.
float ClampSize(float value, float low, float high) { return value < low ? low : std::min(value, high); }
}  // namespace

void LinearLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroupFields(v);
  v.Field("spacing", spacing);
  v.Field("childControlWidth", childControlWidth);
  v.Field("childControlHeight", childControlHeight);
  v.Field("childForceExpandWidth", childForceExpandWidth);
  v.Field("childForceExpandHeight", childForceExpandHeight);
}

LayoutSizes LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis,
                                          const TextMeasurer& measurer) const {
  LayoutSizes sizes;
  if (ControlsSize(axis)) {
    sizes = QueryLayoutSizes(*child.Owner(), axis, measurer);
  } else {
    sizes.min = Along(child.sizeDelta, axis);
    sizes.preferred = sizes.min;
  }
  // Applies to children that keep their own size too: their cell grows, not the child, and
  // PlaceInCell aligns them in it.
  if (ForcesExpand(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

void LinearLayoutGroup::CalculateLayout(int axis, const TextMeasurer& measurer) {
  const float pad = padding.Total(axis);
  const std::vector<RectTransform*> children = LayoutChildren();
  LayoutSizes total{pad, pad, 0};
  for (const RectTransform* child : children) {
    const LayoutSizes s = ChildSizes(*child, axis, measurer);
    if (IsCrossAxis(axis)) {
      total.min = std::max(total.min, s.min + pad);
      total.preferred = std::max(total.preferred, s.preferred + pad);
      total.flexible = std::max(total.flexible, s.flexible);
    } else {
      total.min += s.min + spacing;
      total.preferred += s.preferred + spacing;
      total.flexible += s.flexible;
    }
  }
  // The loop adds a spacing after every child, one more than there are gaps: three children have
  // two.
  if (!IsCrossAxis(axis) && !children.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  total.preferred = std::max(total.min, total.preferred);
  SetTotals(axis, total);
}

void LinearLayoutGroup::SetLayout(int axis, const TextMeasurer& measurer) {
  if (IsCrossAxis(axis)) SetAcross(axis, measurer);
  else SetAlong(axis, measurer);
}

void LinearLayoutGroup::SetAcross(int axis, const TextMeasurer& measurer) {
  const float size = OwnSize(axis);
  const float inner = size - padding.Total(axis);
  for (RectTransform* child : LayoutChildren()) {
    const LayoutSizes s = ChildSizes(*child, axis, measurer);
    // With size 200, padding 20 and a child of min 50 and preferred 80, the room is 80, or 180
    // when the child is flexible.
    const float room = ClampSize(inner, s.min, s.flexible > 0 ? size : s.preferred);
    PlaceInCell(*child, axis, StartOffset(axis, room), room);
  }
}

void LinearLayoutGroup::SetAlong(int axis, const TextMeasurer& measurer) {
  const float size = OwnSize(axis);
  const LayoutSizes total = Totals(axis);
  float position = padding.Start(axis);
  float perFlexible = 0;
  if (const float surplus = size - total.preferred; surplus > 0) {
    // No child can grow, so the whole run moves by the alignment. The total includes the padding,
    // which StartOffset expects left out.
    if (total.flexible == 0) position = StartOffset(axis, total.preferred - padding.Total(axis));
    else perFlexible = surplus / total.flexible;
  }
  // 0 gives the min sizes, 1 the preferred: a size of 150 between totals of 100 and 200 gives 0.5.
  // Equal totals are handled apart to avoid dividing by zero. Below the min total it stays 0, so
  // children keep their min and run past the end.
  const float towardPreferred =
      total.min == total.preferred
          ? 0
          : std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  for (RectTransform* child : LayoutChildren()) {
    const LayoutSizes s = ChildSizes(*child, axis, measurer);
    const float childSize = s.min + (s.preferred - s.min) * towardPreferred + s.flexible * perFlexible;
    PlaceInCell(*child, axis, position, childSize);
    position += childSize + spacing;
  }
}

// A child whose size the group does not set is aligned inside the room it was given.
void LinearLayoutGroup::PlaceInCell(RectTransform& child, int axis, float start, float cell) const {
  if (ControlsSize(axis)) PlaceChild(child, axis, start, cell);
  else PlaceChild(child, axis, start + (cell - Along(child.sizeDelta, axis)) * AlignmentOnAxis(axis));
}

}  // namespace kb
