#pragma once
// A label. Its preferred size is its text as the UI's measurer sizes it, so fitters and
// layout groups can size the label to its content.

#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSizes.h"

namespace kb {

class Text final : public Graphic, public LayoutSource {
  KB_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 14;
  Alignment alignment = Alignment::UpperLeft;

  void Fields(FieldVisitor& v) override;
  void SetText(const std::string& value) { text = value; }

  LayoutProperties LayoutAlong(int axis, const TextMeasurer& measurer) const override;
};

}  // namespace kb
