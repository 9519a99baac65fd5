#pragma once
// Sizes its widget to its content (a label's text, a layout group's children) along each
// axis where a fit is chosen; the anchors stay as they are.

#include "engine/ui/LayoutGroup.h"

namespace kb {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
std::span<const std::string_view> EnumNames(FitMode);

class ContentSizeFitter final : public Component, public LayoutSelfController {
  KB_COMPONENT(ContentSizeFitter)
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fields(FieldVisitor& v) override {
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
  }
  void SetLayout(int axis, const TextMeasurer& measurer) override;
};

}  // namespace kb
