#pragma once
// Lays children out in cells of one size, row by row from the upper left. The number of
// columns is fixed (FixedColumnCount), follows from a fixed number of rows (FixedRowCount),
// or is as many as fit the group's width (Flexible). The block of cells is aligned in the
// group by childAlignment; every child gets the cell's size.

#include "engine/ui/LayoutGroup.h"

namespace kb {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
std::span<const std::string_view> EnumNames(GridConstraint);

class GridLayoutGroup final : public LayoutGroup {
  KB_COMPONENT(GridLayoutGroup)
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Fields(FieldVisitor& v) override;
  void CalculateLayout(int axis, const TextMeasurer& measurer) override;
  void SetLayout(int axis, const TextMeasurer& measurer) override;

 private:
  // Columns that fit the group's current width; at least one.
  int FittingColumns() const;
  int Columns(int childCount) const;
  float Span(int axis, int cells) const;
};

}  // namespace kb
