#pragma once
// A picture (an asset sprite by name; empty draws a plain rectangle in the colour). A filled
// image shows only the fraction fillAmount of itself, from the left, as progress bars do.
// Its style picks its look in the theme; Auto lets the theme tell by what the image is.

#include <string>

#include "engine/ui/Graphic.h"

namespace kb {

class Image final : public Graphic {
  KB_COMPONENT(Image)
 public:
  std::string sprite;
  bool filled = false;
  WidgetStyle style = WidgetStyle::Auto;

  void Fields(FieldVisitor& v) override;
  void SetSprite(const std::string& name) { sprite = name; }
  float FillAmount() const { return fillAmount_; }
  // Kept between 0 and 1.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace kb
