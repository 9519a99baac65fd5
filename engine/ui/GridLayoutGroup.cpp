/*
 * Reports the grid's size in CalculateLayout and places the children in SetLayout, one axis per
 * call; both take the column count from Columns. A flexible grid counts columns from the group's
 * current width, so the width must be settled before the vertical axis is calculated, or the row
 * count follows an old width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace kb {

namespace {
// Rounds up in whole numbers: 7 over 3 is 2, plus 1 for the remainder.
int CeilDiv(int a, int b) { return b > 0 ? a / b + (a % b != 0 ? 1 : 0) : a; }
}  // namespace

std::span<const std::string_view> EnumNames(GridConstraint) {
  static constexpr std::array<std::string_view, 3> kNames = {"Flexible", "FixedColumnCount", "FixedRowCount"};
  return kNames;
}

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroupFields(v);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
  v.Field("constraint", constraint);
  v.Field("constraintCount", constraintCount);
}

int GridLayoutGroup::FittingColumns() const {
  const float step = cellSize.x + spacing.x;
  // A step of zero or less cannot be divided by, so the columns count as unlimited; SetLayout cuts
  // them to the number of children.
  if (step <= 0) return INT_MAX;
  // The small allowance keeps a width that fits exactly from losing a column to rounding.
  const float room = OwnSize(0) - padding.Total(0) + spacing.x + 0.001f;
  // Room includes one extra spacing because the last column has no gap after it: 320 units with
  // cells of 100 and spacing 10 give 330 / 110, so 3 columns. A group too narrow for one cell
  // still gets one column.
  return std::max(1, static_cast<int>(std::floor(room / step)));
}

int GridLayoutGroup::Columns(int childCount) const {
  // At least 1, as the count is used as a divisor below.
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return count;
    case GridConstraint::FixedRowCount:
      return std::max(1, CeilDiv(childCount, count));
    case GridConstraint::Flexible:
      break;
  }
  return FittingColumns();
}

// Padding plus cells with gaps only between them: 3 cells of 100, spacing 10 and padding 20 in
// total make 20 + 330 - 10 = 340.
float GridLayoutGroup::Span(int axis, int cells) const {
  return padding.Total(axis) + (Along(cellSize, axis) + Along(spacing, axis)) * static_cast<float>(cells) -
         Along(spacing, axis);
}

void GridLayoutGroup::CalculateLayout(int axis, const TextMeasurer&) {
  const int n = static_cast<int>(LayoutChildren().size());
  if (axis == 0) {
    const bool flexible = constraint == GridConstraint::Flexible;
    // A flexible grid prefers a nearly square block, 3 columns for 7 children, but can shrink to a
    // single column.
    const int preferredColumns =
        flexible ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))) : Columns(n);
    SetTotals(0, {Span(0, flexible ? 1 : preferredColumns), Span(0, preferredColumns), 0});
    return;
  }
  const int rows =
      constraint == GridConstraint::FixedRowCount ? std::max(1, constraintCount) : CeilDiv(n, Columns(n));
  SetTotals(1, {Span(1, rows), Span(1, rows), 0});
}

void GridLayoutGroup::SetLayout(int axis, const TextMeasurer&) {
  const std::vector<RectTransform*> children = LayoutChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  // With fewer children than columns only the filled ones count, so 2 children in 5 fixed columns
  // are aligned as a block of 2.
  const int columns = std::min(Columns(n), n);
  const int rows = CeilDiv(n, columns);
  const int cells = axis == 0 ? columns : rows;
  const float cell = Along(cellSize, axis);
  const float step = cell + Along(spacing, axis);
  // StartOffset adds the padding itself, so it is taken off the span here.
  const float start = StartOffset(axis, Span(axis, cells) - padding.Total(axis));
  for (int i = 0; i < n; ++i) {
    // Child 5 of a grid with 3 columns lands in column 2 and row 1, both counted from 0.
    const int index = axis == 0 ? i % columns : i / columns;
    PlaceChild(*children[static_cast<std::size_t>(i)], axis, start + step * static_cast<float>(index), cell);
  }
}

}  // namespace kb
