#pragma once
// What the workbench needs of the case on a table: the slots its requirement tracking means,
// the highlight switches, the index and links the table sets, and the operations of putting
// down, opening, switching on and taking the case. The case controller implements it.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/SlotType.h"

namespace kb {

class Inventory;
class Slot;
class TableBase;

class CaseBase : public Component {
 public:
  // The table or shelf the case stands on; 999 until it is known.
  static constexpr int kNoTableID = 999;
  int TableID = kNoTableID;
  Ref<TableBase> TableScript;  // empty on a shelf or in the menu
  Ref<GameObject> PaintOutline;  // the case body's paint highlight; may be absent
  Ref<Inventory> InventoryScript;

  // The slot a requirement of this kind means: the case's glass, side panel, front panel
  // or shroud slot, or the cooler slot of its board. Null for other kinds, or when the case
  // (or its board) has no such slot.
  virtual Slot* RequirementSlot(SlotType kind) = 0;
  virtual void OffAllCaseOutline() = 0;
  virtual bool HasMotherboard() const = 0;
  virtual void OffAllMotherboardOutline() = 0;

  // Index from the table or shelf, then the links and per-index state of every part.
  virtual void UpdateTableID() {}
  // Fits every part the keys of TableID name.
  virtual void CheckToSpawnCaseElements() {}
  // The links and per-index state of every fitted part, after the index changed.
  virtual void UpdateSlotsIndificators() {}
  // Fans spin and parts light exactly while the computer is on.
  virtual void SetCaseActivity(bool value) { (void)value; }
  // A case that tells nothing of its parts cannot start, and counts as untouched.
  virtual bool CanOnCase() { return false; }
  virtual bool CheckToModifyCase() { return true; }
  // Opens or closes the case view.
  virtual void ClickToCase(bool value, bool needDelayColider) {
    (void)value;
    (void)needDelayColider;
  }
};

}  // namespace kb
