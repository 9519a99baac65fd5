/*
 * Sets the widget's size on one axis per call, from the minimum or preferred size that
 * QueryLayoutSizes gives for the widget itself.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <array>

#include "engine/scene/GameObject.h"

namespace kb {

std::span<const std::string_view> EnumNames(FitMode) {
  // In the order of the FitMode enumerators; a new mode needs its name at the same position.
  static constexpr std::array<std::string_view, 3> kNames = {"Unconstrained", "MinSize", "PreferredSize"};
  return kNames;
}

void ContentSizeFitter::SetLayout(int axis, const TextMeasurer& measurer) {
  const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  RectTransform* rect = Owner()->GetComponent<RectTransform>();
  // An unconstrained axis leaves before anything is measured and keeps its size.
  if (fit == FitMode::Unconstrained || !rect) return;
  const LayoutSizes sizes = QueryLayoutSizes(*Owner(), axis, measurer);
  rect->SetSizeWithCurrentAnchors(axis, fit == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace kb
