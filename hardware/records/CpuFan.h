#pragma once
// An air cooler's parameters.

#include <vector>

#include "engine/scene/Component.h"
#include "hardware/HardwareTypes.h"
#include "hardware/records/Fan.h"
#include "player/StayColidersCheck.h"

namespace kb {

class CpuFan final : public Component {
  KB_COMPONENT(CpuFan)
 public:
  std::vector<Ref<Fan>> Fans;  // spin and light with the computer
  Ref<StayColidersCheck> CheckColider;
  std::vector<SoketType> SupportSoketType;  // empty: fits every socket
  int MaxTDP = 0;                           // W
  int HotTubsCount = 0;                     // heat pipes

  void Fields(FieldVisitor& v) override {
    v.Field("Fans", Fans);
    v.Field("CheckColider", CheckColider);
    v.Field("SupportSoketType", SupportSoketType);
    v.Field("MaxTDP", MaxTDP);
    v.Field("HotTubsCount", HotTubsCount);
  }
};

}  // namespace kb
