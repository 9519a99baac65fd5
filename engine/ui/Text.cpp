/*
 * Answers the layout with the measured text as preferred size and a minimum of 0, so a label sets
 * no lower limit itself.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiGeometry.h"

namespace kb {

void Text::Fields(FieldVisitor& v) {
  GraphicFields(v);
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("alignment", alignment);
  v.Method("SetText", this, &Text::SetText);
}

LayoutProperties Text::LayoutAlong(int axis, const TextMeasurer& measurer) const {
  return {.min = 0, .preferred = Along(measurer.Measure(text, fontSize), axis)};
}

}  // namespace kb
