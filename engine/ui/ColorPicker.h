#pragma once
// Picks a colour by hue, saturation and value: touching or dragging on the saturation/value
// area sets saturation (left to right) and value (bottom to top); on the hue area, hue
// (bottom to top). A drag stays with the area it began on. Alpha is kept as set.

#include "engine/ui/ColorHsv.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace kb {

class ColorPicker final : public Selectable, public DragHandler {
  KB_COMPONENT(ColorPicker)
 public:
  Ref<RectTransform> saturationValueArea;  // none: the picker's own rectangle
  Ref<RectTransform> hueArea;              // none: hue is not picked by touch
  ActionList onColorChanged;               // with the new colour (Color)

  void Fields(FieldVisitor& v) override;

  Color GetColor() const { return color_; }
  Hsv GetHsv() const { return hsv_; }
  // Raises onColorChanged only when the colour changes.
  void SetColor(Color color) { Set(color, true); }
  void SetColorWithoutNotify(Color color) { Set(color, false); }

  void OnPointerDown(const PointerEvent& event) override;
  bool UsesDragThreshold() const override { return false; }
  WidgetStyle ThemeStyle() const override { return WidgetStyle::Plain; }
  void OnDrag(const PointerEvent& event) override;

 protected:
  void OnCreate() override { hsv_ = ToHsv(color_); }

 private:
  enum class Part { None, SaturationValue, Hue };

  void Set(Color color, bool notify);
  void Store(Color color, Hsv hsv, bool notify);
  const RectTransform* AreaOf(Part part) const;
  void Pick(const PointerEvent& event);

  Color color_ = Color::White();
  Hsv hsv_;  // kept apart so hue survives greys and black
  Part picking_ = Part::None;
};

}  // namespace kb
