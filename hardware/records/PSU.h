#pragma once
// A power supply's parameters. Its template also carries a Fan on its root, which spins with
// the computer.

#include "core/ItemTypes.h"
#include "engine/scene/Component.h"

namespace kb {

class PSU final : public Component {
  KB_COMPONENT(PSU)
 public:
  MainItemColor MainColor = MainItemColor::Black;
  int Power = 0;  // W

  void Fields(FieldVisitor& v) override {
    v.Field("MainColor", MainColor);
    v.Field("Power", Power);
  }
};

}  // namespace kb
