#pragma once
// A liquid cooler's parameters: the pump on the processor, the radiator that moves into a
// case radiator mount, and the tubes between them.

#include <vector>

#include "custom/LedPart.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/CaseBase.h"
#include "hardware/HardwareTypes.h"
#include "hardware/MotherboardBase.h"
#include "hardware/records/Fan.h"
#include "player/RopeBase.h"
#include "player/StayColidersCheck.h"

namespace kb {

class CpuLiquid final : public Component, public LitPart {
  KB_COMPONENT(CpuLiquid)
 public:
  Ref<GameObject> Radiator;  // re-parented into the case's radiator slot when fitted
  Ref<StayColidersCheck> RadiatorCheckColider;
  Ref<GameObject> Pompa;
  Ref<StayColidersCheck> PompaCheckColider;
  std::vector<Ref<Fan>> Fans;  // the radiator's fans
  std::vector<LedPart> PompaLedParts;
  std::vector<Ref<RopeBase>> Ropes;         // the tubes
  std::vector<SoketType> SupportSoketType;  // empty: fits every socket
  kb::RadiatorSize RadiatorSize = kb::RadiatorSize::size_120;
  int MaxTDP = 0;  // W

  // Run time.
  Ref<CaseBase> CaseScript;
  Ref<MotherboardBase> MotherboardScript;

  // The pump's lighting; its animation flag is LitPart's NeedSequence.
  std::vector<LedPart>& LedGroups() override { return PompaLedParts; }

  // The tubes follow the radiator wherever it was placed; call after placing or restoring it.
  void GenerateRope();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnPhysicsStep() override { LedStep(); }
};

}  // namespace kb
