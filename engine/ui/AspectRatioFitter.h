#pragma once
// Keeps its widget at a width-to-height ratio: one side follows the other, or the widget
// fits inside (FitInParent) or covers (EnvelopeParent) its parent, centred.

#include "engine/ui/LayoutGroup.h"

namespace kb {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
std::span<const std::string_view> EnumNames(AspectMode);

class AspectRatioFitter final : public Component, public LayoutSelfController {
  KB_COMPONENT(AspectRatioFitter)
 public:
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;  // width / height

  void Fields(FieldVisitor& v) override {
    v.Field("aspectMode", aspectMode);
    v.Field("aspectRatio", aspectRatio);
    v.Method("SetAspectRatio", this, &AspectRatioFitter::SetAspectRatio);
  }
  void SetAspectRatio(float ratio) { aspectRatio = ratio; }
  void SetLayout(int axis, const TextMeasurer& measurer) override;

 private:
  // The size that fits in (or covers) the parent at the ratio.
  Vector2 SizeInParent(Vector2 parent) const;
};

}  // namespace kb
