#pragma once
// A workbench table as slots, taps and the catalogue see it, with its requirement tracking:
// the slots queued for an install (yellow) or a removal (red), and the slots whose parts
// block the queued action and must come off first. A chain of taps lives while blockers
// remain; removing the last one relights every queued slot. The workbench completes it.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/CaseBase.h"

namespace kb {

class Slot;

class TableBase : public Component {
 public:
  Ref<CaseBase> CaseScript;  // the case on this table
  // The sticker chosen in the inventory and its item key, waiting to be placed.
  Ref<GameObject> StickerObject;
  std::string StickerName;

  std::vector<Ref<Slot>> LastComponent_Need_Yellow;
  std::vector<Ref<Slot>> LastComponent_Need_Red;
  std::vector<Ref<Slot>> LastComponent_Requirement;

  // Switches the computer on this table off (monitor, fans, lighting).
  virtual void OFFComputer() = 0;
  virtual void SetStickersSurfaceActivity(bool value, const std::string& stickerName,
                                          GameObject* stickerObject) = 0;

  // May an action on the slot proceed now? Blockers found for the first time are listed and
  // lit for removal, every other highlight of the computer going off.
  bool CheckComponentRequirements(Slot& slot);
  // The slot was dealt with: resume the chain it belonged to. False when no chain is pending.
  virtual bool TryToContuneLastComponentRequarement(Slot& slot, bool remove);
  bool CheckForExistSlot(const Slot& slot) const;
  bool CheckForExistSlots(const std::vector<Ref<Slot>>& slots) const;
  bool CheckForExistRequariment(const Slot& slot) const;
  // Entering or leaving remove mode drops every chain.
  void ClearRequirementLists();

  // Every highlight of the case on this table and, if it has one, of its board.
  void OffAllComputerOutline();

 private:
  static void ShowQueuedHighlight(Slot& slot, bool install);
};

}  // namespace kb
