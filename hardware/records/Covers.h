#pragma once
// The case's covers: the power-supply shroud, an expansion slot cover and a side panel.

#include "custom/CustomLinks.h"
#include "hardware/records/MeasuredPart.h"

namespace kb {

class PSUShell final : public MeasuredPart {
  KB_COMPONENT(PSUShell)
 public:
  void Fields(FieldVisitor& v) override { MeasuredFields(v); }
};

class PCICap final : public MeasuredPart {
  KB_COMPONENT(PCICap)
 public:
  int HoleCount = 0;

  void Fields(FieldVisitor& v) override {
    MeasuredFields(v);
    v.Field("HoleCount", HoleCount);
  }
};

// Width and Heigth in cm.
class SidePanel final : public MeasuredPart {
  KB_COMPONENT(SidePanel)
 public:
  Ref<StickerSurfaceBase> StickerSurface;

  void Fields(FieldVisitor& v) override {
    v.Field("StickerSurface", StickerSurface);
    MeasuredFields(v);
  }
};

}  // namespace kb
