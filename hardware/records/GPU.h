/*
 * Holds what is known of a graphics card and steps its lighting. The measures are plain values,
 * filled through Fields; the one thing the card does by itself is to advance its LED groups on
 * each physics step.
 */
#pragma once
// A graphics card's parameters.

#include <vector>

#include "custom/LedPart.h"
#include "engine/scene/Component.h"
#include "hardware/HardwareTypes.h"
#include "hardware/MotherboardBase.h"
#include "hardware/records/Fan.h"
#include "player/StayColidersCheck.h"

namespace kb {

class GPU final : public Component, public LitPart {
  KB_COMPONENT(GPU)
 public:
  Ref<StayColidersCheck> MainColiderCheck;
  std::vector<Ref<Fan>> Fans;
  std::vector<LedPart> ledParts;
  // Consecutive expansion positions the card covers, from its graphics slot's
  // ReferenceSlotIndex on.
  int SlotsNeed = 0;
  GPUMemoryType MemoryType = GPUMemoryType::DDR4;
  int Memory = 0;               // GB
  float CoreClock = 0;          // MHz
  float MemoryClock = 0;        // MHz
  float Length = 0;             // mm
  int MaxPowerConsumption = 0;  // W

  // Run time.
  Ref<MotherboardBase> MotherboardScript;

  // Returns the list by reference, so whoever uses LitPart changes the card's own groups, not a
  // copy.
  std::vector<LedPart>& LedGroups() override { return ledParts; }

  // MotherboardScript is left out because it is a run-time link; a field added to the class is not
  // visited until it is listed here.
  void Fields(FieldVisitor& v) override {
    v.Field("MainColiderCheck", MainColiderCheck);
    v.Field("Fans", Fans);
    v.Field("ledParts", ledParts);
    v.Field("SlotsNeed", SlotsNeed);
    v.Field("MemoryType", MemoryType);
    v.Field("Memory", Memory);
    v.Field("CoreClock", CoreClock);
    v.Field("MemoryClock", MemoryClock);
    v.Field("Length", Length);
    v.Field("MaxPowerConsumption", MaxPowerConsumption);
  }

 protected:
  void OnPhysicsStep() override { LedStep(); }
};

}  // namespace kb
