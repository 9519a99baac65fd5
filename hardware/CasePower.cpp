// Switching the computer's fans and lighting, whether it can start, and whether the case is
// still as sold.

#include <algorithm>

#include "core/SaveKeys.h"
#include "custom/LitParts.h"
#include "engine/log/Log.h"
#include "hardware/Case.h"

namespace kb {

// ---- fans and lighting ----

void Case::SetCaseActivity(bool value) {
  for (const LitPlace& place : LitPartsOf(*this)) {
    if (place.fan) place.fan->SetFanSpin(value);
    place.part->SetLedActivity(Prefs(), TableID, place.slot, value);
  }
}

// ---- checks ----

bool Case::CanOnCase() {
  const TableBase* table = Table();
  if (!Holds(PSUSlot) && !(table && table->ignoreComponentsMising)) {
    Log::Info("PSU In Paralel Universe, Please Use D4C");
    return false;
  }
  if (Holds(MotherboardSlot)) return true;
  Log::Info("Motherboard In A Parallel Universe, Please Use D4C");
  return false;
}

// A case that goes back to stock takes nothing with it: a fitted power supply, drive or
// riser would be lost unrefunded and its keys would come back in the next case on the table.
// Glass fitted but not yet screwed down is not saved, so it counts as missing.
bool Case::CheckToModifyCase() {
  if (!CoversAsSold()) return false;
  if (Holds(MotherboardSlot) || AnyHolds(USBSlots) || AnyHolds(Fan120Slots) || AnyHolds(Fan140Slots))
    return false;
  return !Holds(PSUSlot) && !Holds(RiserSlot) && !AnyHolds(SSDSlots) && !AnyHolds(HDDSlots);
}

bool Case::CoversAsSold() {
  const bool glassSaved = !Saving() || Prefs().GetInt(MakeKey("GlassInstallOnCase: ", TableID), 1) == 1;
  if (!Holds(GlassSlot) || !glassSaved || HoldsStickers(GlassSlot.Get())) return false;
  if (!Holds(FrontPanelSlot) || HoldsStickers(FrontPanelSlot.Get())) return false;
  const GameObject* front = FrontPanelSlot->ComponentObject.Get();
  for (const Slot* port : front->GetComponentsInChildren<Slot>(true))
    if (port->IsOccupied()) return false;
  if (!Holds(SidePanelSlot) || HoldsStickers(SidePanelSlot.Get())) return false;
  if (PSUShellSlot && !PSUShellSlot->IsOccupied()) return false;
  return std::all_of(PCISlots.begin(), PCISlots.end(),
                     [](const Ref<Slot>& slot) { return !slot || slot->IsOccupied(); });
}

}  // namespace kb
