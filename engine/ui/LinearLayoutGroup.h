#pragma once
// Lays children out in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup),
// spacing apart. With childControl on an axis the group sets the children's sizes: between
// their min and preferred sizes as room allows, then any room left shared by their flexible
// sizes; without it each child keeps its size. childForceExpand makes every child at least
// flexible 1 along that axis, so children spread over the whole group.

#include "engine/ui/LayoutGroup.h"

namespace kb {

class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void Fields(FieldVisitor& v) override;
  void CalculateLayout(int axis, const TextMeasurer& measurer) override;
  void SetLayout(int axis, const TextMeasurer& measurer) override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  // The axis across the row or column, where every child gets the whole room.
  bool IsCrossAxis(int axis) const { return vertical_ != (axis == 1); }
  LayoutSizes ChildSizes(const RectTransform& child, int axis, const TextMeasurer& measurer) const;
  void SetAcross(int axis, const TextMeasurer& measurer);
  void SetAlong(int axis, const TextMeasurer& measurer);
  void PlaceInCell(RectTransform& child, int axis, float start, float cell) const;
  bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool ForcesExpand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }

  bool vertical_;
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
  KB_COMPONENT(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
  KB_COMPONENT(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace kb
