/*
 * Resizes the widget's RectTransform one axis per SetLayout call, either deriving one side from
 * the other or sizing both from the parent. A missing RectTransform or a ratio of zero or less
 * leaves the widget untouched.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <array>

#include "engine/scene/GameObject.h"

namespace kb {

std::span<const std::string_view> EnumNames(AspectMode) {
  static constexpr std::array<std::string_view, 5> kNames = {
      "None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent", "EnvelopeParent"};
  return kNames;
}

Vector2 AspectRatioFitter::SizeInParent(Vector2 parent) const {
  // For a 1600x900 parent and a ratio of 1, fitting follows the height and gives 900x900, while
  // enveloping follows the width and gives 1600x1600.
  const bool parentWider = parent.y * aspectRatio < parent.x;
  const bool byHeight = aspectMode == AspectMode::FitInParent ? parentWider : !parentWider;
  return byHeight ? Vector2{parent.y * aspectRatio, parent.y} : Vector2{parent.x, parent.x / aspectRatio};
}

void AspectRatioFitter::SetLayout(int axis, const TextMeasurer&) {
  RectTransform* rect = Owner()->GetComponent<RectTransform>();
  if (!rect || aspectRatio <= 0) return;
  switch (aspectMode) {
    case AspectMode::None:
      return;
    case AspectMode::WidthControlsHeight:
      if (axis == 1) rect->SetSizeWithCurrentAnchors(1, rect->Width() / aspectRatio);
      return;
    case AspectMode::HeightControlsWidth:
      if (axis == 0) rect->SetSizeWithCurrentAnchors(0, rect->Height() * aspectRatio);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      const RectTransform* parent = rect->ParentRect();
      if (!parent) return;
      const Vector2 parentSize = parent->CanvasRect().Size();
      Along(rect->anchorMin, axis) = 0;
      Along(rect->anchorMax, axis) = 1;
      Along(rect->anchoredPosition, axis) = 0;
      // With the anchors stretched over the parent, sizeDelta is the difference from its size:
      // fitting 900 into 1600 stores -700.
      Along(rect->sizeDelta, axis) = Along(SizeInParent(parentSize), axis) - Along(parentSize, axis);
      return;
    }
  }
}

}  // namespace kb
