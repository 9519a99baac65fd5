#pragma once
// The sizes a widget asks of the layout along an axis: at least `min`, ideally `preferred`,
// and a share `flexible` of any room left over. Components that have a say (a label's text,
// a layout group's children, a LayoutElement's overrides) are layout sources; where several
// speak, the highest priority wins and equal priorities take the largest value.

#include "engine/ui/TextMeasurer.h"

namespace kb {

class GameObject;

struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

// What one source says; a negative value says nothing.
struct LayoutProperties {
  float min = -1;
  float preferred = -1;
  float flexible = -1;
  int priority = 0;
};

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual LayoutProperties LayoutAlong(int axis, const TextMeasurer& measurer) const = 0;
};

// The combined sizes of the object's enabled sources; preferred is never below min.
LayoutSizes QueryLayoutSizes(const GameObject& object, int axis, const TextMeasurer& measurer);

}  // namespace kb
