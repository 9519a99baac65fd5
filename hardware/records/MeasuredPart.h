#pragma once
// The colour and measures that descriptions and the filter show for a card or cover.

#include "core/ItemTypes.h"
#include "engine/scene/Component.h"

namespace kb {

class MeasuredPart : public Component {
 public:
  MainItemColor MainColor = MainItemColor::Black;
  float Width = 0;
  float Heigth = 0;

 protected:
  void MeasuredFields(FieldVisitor& v) {
    v.Field("MainColor", MainColor);
    v.Field("Width", Width);
    v.Field("Heigth", Heigth);
  }
};

}  // namespace kb
