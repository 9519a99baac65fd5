#pragma once
// A value between minValue and maxValue, set by touching or dragging along the slider. The
// fill rectangle stretches from the start to the value and the handle sits at the value;
// touches are read along the handle's parent rectangle (else the fill's parent, else the
// slider's own), so a handle's travel can be inset from the ends.

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace kb {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
std::span<const std::string_view> EnumNames(SliderDirection);

class Slider final : public Selectable, public DragHandler {
  KB_COMPONENT(Slider)
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  ActionList onValueChanged;  // with the new value (float)

  void Fields(FieldVisitor& v) override;

  float Value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); raises onValueChanged only when
  // the value changes.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // 0 at minValue, 1 at maxValue.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  // Changing the range or rounding re-clamps the value, with its event when it moves.
  void SetMinValue(float value);
  void SetMaxValue(float value);
  void SetWholeNumbers(bool on);

  void OnPointerDown(const PointerEvent& event) override;
  bool UsesDragThreshold() const override { return false; }
  WidgetStyle ThemeStyle() const override { return WidgetStyle::Field; }
  void OnDrag(const PointerEvent& event) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  void Reclamp();
  float Clamp(float value) const;
  int Axis() const;
  bool Reversed() const;
  const RectTransform* TouchArea() const;
  void FollowPointer(const PointerEvent& event);
  void ShowValue();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace kb
