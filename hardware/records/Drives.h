#pragma once
// Drives (SSD, hard disk, M.2 drive, USB drive) and the M.2 shield that covers an M.2 drive.

#include "core/ItemTypes.h"
#include "engine/scene/Component.h"
#include "hardware/HardwareTypes.h"

namespace kb {

class Storage final : public Component {
  KB_COMPONENT(Storage)
 public:
  int Memory = 0;        // GB
  float WriteSpeed = 0;  // Mb/s
  float ReadSpeed = 0;   // Mb/s

  void Fields(FieldVisitor& v) override {
    v.Field("Memory", Memory);
    v.Field("WriteSpeed", WriteSpeed);
    v.Field("ReadSpeed", ReadSpeed);
  }
};

class M2Radiator final : public Component {
  KB_COMPONENT(M2Radiator)
 public:
  MainItemColor MainColor = MainItemColor::Black;
  M2Size Size = M2Size::A2242;
  int FansCount = 0;

  void Fields(FieldVisitor& v) override {
    v.Field("MainColor", MainColor);
    v.Field("Size", Size);
    v.Field("FansCount", FansCount);
  }
};

}  // namespace kb
