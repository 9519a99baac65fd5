/*
 * Keeps a number within a range and shows it by moving the anchors of the fill and handle. Touches
 * become a share of the touch area's length, then a value, and go through the same Set as calls
 * from code, which clamps, stores, redraws and then notifies. Changes to the range or rounding
 * pass through Reclamp.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace kb {

std::span<const std::string_view> EnumNames(SliderDirection) {
  static constexpr std::array<std::string_view, 4> kNames = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                             "TopToBottom"};
  return kNames;
}

void Slider::Fields(FieldVisitor& v) {
  SelectableFields(v);
  v.Field("fillRect", fillRect);
  v.Field("handleRect", handleRect);
  v.Field("direction", direction);
  v.Field("minValue", minValue_);
  v.Field("maxValue", maxValue_);
  v.Field("wholeNumbers", wholeNumbers_);
  v.Field("value", value_);
  v.Field("onValueChanged", onValueChanged);
  v.Method("SetValue", this, &Slider::SetValue);
}

float Slider::Clamp(float value) const {
  // The bounds are sorted because minValue may lie above maxValue, and std::clamp needs its low
  // bound first.
  value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  // Halves go to the even neighbour, as the rounding of the value type does everywhere else.
  return wholeNumbers_ ? std::nearbyint(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamp(value);
  // Compared after clamping, so asking for 5 on a slider already at its maximum of 1 neither
  // redraws nor raises the event.
  if (clamped == value_) return;
  value_ = clamped;
  ShowValue();
  if (notify) onValueChanged.Invoke(Argument(value_));
}

float Slider::NormalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  // Also holds for a range that runs downward: from 10 to 0, the value 7 gives -3 / -10 = 0.3.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * t); }

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Reclamp();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Reclamp();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Reclamp();
}

// The value may now lie outside the range, and its place along the slider has moved.
void Slider::Reclamp() {
  SetValue(value_);
  // Set returns early when the value stays the same, yet its place may have moved: value 5 goes
  // from 0.5 to 0.25 when the range 0 to 10 becomes 0 to 20.
  ShowValue();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly rather than through Set, so enabling raises no event.
  value_ = Clamp(value_);
  ShowValue();
}

int Slider::Axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

const RectTransform* Slider::TouchArea() const {
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect})
    if (const RectTransform* rect = part->Get(); rect && rect->ParentRect()) return rect->ParentRect();
  return Owner()->GetComponent<RectTransform>();
}

void Slider::FollowPointer(const PointerEvent& event) {
  const RectTransform* area = TouchArea();
  const std::optional<Vector2> point = event.CanvasPoint();
  if (!area || !point || !IsInteractable()) return;
  const UiRect rect = area->CanvasRect();
  const int axis = Axis();
  const float length = Along(rect.Size(), axis);
  if (length <= 0) return;
  // In an area starting at 100 and 200 long, a touch at 250 gives 0.75, or 0.25 once reversed;
  // touches beyond the ends count as the ends.
  const float t = std::clamp((Along(*point, axis) - Along(rect.Min(), axis)) / length, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  FollowPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) { FollowPointer(event); }

void Slider::ShowValue() {
  const int axis = Axis();
  const float t = Reversed() ? 1 - NormalizedValue() : NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    Image* image = fill->Owner()->GetComponent<Image>();
    // Both axes are reset first, so no anchor from an earlier direction remains. A filled image
    // keeps the whole rectangle and shows the value by its fill amount; otherwise one anchor
    // moves: RightToLeft at 0.3 has t = 0.7, and the fill spans 0.7 to 1.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    if (image && image->filled) image->SetFillAmount(NormalizedValue());
    else if (Reversed()) Along(fill->anchorMin, axis) = t;
    else Along(fill->anchorMax, axis) = t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = {0, 0};
    handle->anchorMax = {1, 1};
    Along(handle->anchorMin, axis) = t;
    Along(handle->anchorMax, axis) = t;
  }
}

}  // namespace kb
