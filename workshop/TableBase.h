#pragma once
// A workbench table as slots, taps, the case and the catalogue see it: its links and flags,
// and its requirement tracking: the slots queued for an install (yellow) or a removal (red),
// and the slots whose parts block the queued action and must come off first. A chain of taps
// lives while blockers remain; removing the last one relights every queued slot. The
// workbench completes it.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/CaseBase.h"
#include "workshop/MonitorBase.h"

namespace kb {

class Slot;

class TableBase : public Component {
 public:
  // Carries the table's orbit virtual camera and its orbit control.
  Ref<GameObject> OrbitCamera;
  Ref<MonitorBase> MonitorScript;
  bool ignoreComponentsMising = false;  // power-on asks only the case, not the board
  bool fastBoot = false;
  bool autoScrew = false;  // glass screws fasten and loosen by themselves
  // Off for showcases and tests: the table then works on scene objects alone.
  bool saveComponents = true;

  bool ComputerIsStart = false;
  bool WaitForPutCase = false;     // the inventory is open to choose a case for this table
  bool WaitForSelectItem = false;  // the inventory is open to choose a part for its computer
  Ref<CaseBase> CaseScript;  // the case on this table, or the one carried away from it
  std::string InstalledCaseName;  // the case's item key
  // The sticker chosen in the inventory and its item key, waiting to be placed.
  Ref<GameObject> StickerObject;
  std::string StickerName;

  std::vector<Ref<Slot>> LastComponent_Need_Yellow;
  std::vector<Ref<Slot>> LastComponent_Need_Red;
  std::vector<Ref<Slot>> LastComponent_Requirement;

  // Switches the computer on this table off (monitor, fans, lighting).
  virtual void OFFComputer() = 0;
  virtual void SetStickersSurfaceActivity(bool value, const std::string& stickerName,
                                          const GameObject* stickerObject) = 0;
  // The case chosen in the inventory for this empty table.
  virtual void ContunePutNewCase(const GameObject* templateObject, const std::string& CaseSaveKey) = 0;
  // The put-case highlight follows the player's distance (or flips when `change` is set).
  virtual void SwithOutlineActivity(bool change) = 0;
  // Remove mode on or off. A table that only tracks requirements has no modes, and just
  // drops its chains as every table does on entering or leaving it.
  virtual void SetDisconectMode(bool value) {
    (void)value;
    ClearRequirementLists();
  }

  // The orbit virtual camera and its orbit control go on and off together.
  void SetOrbitCamera(bool value);
  bool OrbitCameraActive() const;
  // Only the orbit control, for a camera that stayed on while a screen covered it.
  void EnableOrbitControl();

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
