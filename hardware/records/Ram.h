/*
 * Holds the values of a memory module and steps its lighting on each physics step. The values come
 * in through Fields, while the link to the motherboard is kept apart as run-time state.
 */
#pragma once
// A memory module's parameters.

#include <vector>

#include "custom/LedPart.h"
#include "engine/scene/Component.h"
#include "hardware/HardwareTypes.h"
#include "hardware/MotherboardBase.h"
#include "player/StayColidersCheck.h"

namespace kb {

class Ram final : public Component, public LitPart {
  KB_COMPONENT(Ram)
 public:
  Ref<StayColidersCheck> stayScript;
  std::vector<LedPart> ledParts;
  RamType MemoryType = RamType::DDR4;
  int Memory = 0;              // GB
  float MemoryClockSpeed = 0;  // MHz

  // Run time.
  Ref<MotherboardBase> MotherboardScript;

  std::vector<LedPart>& LedGroups() override { return ledParts; }

  // Lists what is read by name; MotherboardScript is not among it and has to be set while running.
  void Fields(FieldVisitor& v) override {
    v.Field("stayScript", stayScript);
    v.Field("ledParts", ledParts);
    v.Field("MemoryType", MemoryType);
    v.Field("Memory", Memory);
    v.Field("MemoryClockSpeed", MemoryClockSpeed);
  }

 protected:
  void OnPhysicsStep() override { LedStep(); }
};

}  // namespace kb
