#pragma once
// Overrides the sizes a widget asks of the layout (negative: no override), or takes the
// widget out of its parent's layout group altogether.

#include "engine/scene/Component.h"
#include "engine/ui/LayoutSizes.h"

namespace kb {

class LayoutElement final : public Component, public LayoutSource {
  KB_COMPONENT(LayoutElement)
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  void Fields(FieldVisitor& v) override {
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
  }

  // Above the sources a widget has by its content (text, children).
  LayoutProperties LayoutAlong(int axis, const TextMeasurer&) const override {
    if (axis == 0) return {minWidth, preferredWidth, flexibleWidth, 1};
    return {minHeight, preferredHeight, flexibleHeight, 1};
  }
};

}  // namespace kb
