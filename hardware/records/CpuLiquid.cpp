/*
 * Exposes a liquid cooler's fields and rebuilds its tubes on request through GenerateRope.
 */
#include "hardware/records/CpuLiquid.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(CpuLiquid);

void CpuLiquid::Fields(FieldVisitor& v) {
  v.Field("Radiator", Radiator);
  v.Field("RadiatorCheckColider", RadiatorCheckColider);
  v.Field("Pompa", Pompa);
  v.Field("PompaCheckColider", PompaCheckColider);
  v.Field("Fans", Fans);
  v.Field("PompaLedParts", PompaLedParts);
  v.Field("Ropes", Ropes);
  v.Field("SupportSoketType", SupportSoketType);
  v.Field("RadiatorSize", RadiatorSize);
  v.Field("MaxTDP", MaxTDP);
  v.Method("GenerateRope", this, &CpuLiquid::GenerateRope);
}

void CpuLiquid::GenerateRope() {
  // Goes by index so the warning can name the missing tube, counted from 0. One missing tube does
  // not stop the others from being rebuilt, and a cooler without tubes does nothing.
  for (std::size_t i = 0; i < Ropes.size(); ++i) {
    if (RopeBase* rope = Ropes[i].Get())
      rope->Regenerate();
    else
      Log::Warning("CpuLiquid " + Owner()->Path() + ": tube " + std::to_string(i) + " is missing");
  }
}

}  // namespace kb
