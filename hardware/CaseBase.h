#pragma once
// What the workbench needs of the case on a table: the slots its requirement tracking means,
// the highlight switches, the index and links the table sets, and the operations of putting
// down, opening, switching on and taking the case. The case controller implements it.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/PartRefusal.h"
#include "hardware/SlotType.h"

namespace kb {

class Inventory;
class MotherboardBase;
class Slot;
class TableBase;

class CaseBase : public Component {
 public:
  // The table or shelf the case stands on; 999 until it is known.
  static constexpr int kNoTableID = 999;
  int TableID = kNoTableID;
  Ref<TableBase> TableScript;  // empty on a shelf or in the menu
  Ref<GameObject> PaintOutline;  // the case body's paint highlight; may be absent
  Ref<GameObject> MainColider;   // the case's own tap collider; hidden while the view is open
  Ref<Inventory> InventoryScript;

  // The slots the inventory looks at before it starts an install (array positions are the
  // slot indexes of the keys).
  Ref<Slot> RiserSlot;  // may be absent
  std::vector<Ref<Slot>> LiquidRadiators_240;
  std::vector<Ref<Slot>> LiquidRadiators_360;
  std::vector<Ref<Slot>> Fan120Slots;
  std::vector<Ref<Slot>> Fan140Slots;
  Ref<MotherboardBase> MotherboardScript;  // the fitted board's controller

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

  // The operations a part chosen in the inventory starts: each closes the inventory and
  // lights the slots where the part fits, or lights nothing when none is free. A case that
  // cannot take such a part says so in the log and changes nothing.
  virtual void OnMotherboardOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "case", "a motherboard", templateObject, key);
  }
  virtual void OnPSUOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "case", "a power supply", templateObject, key);
  }
  virtual void OnSSDOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "case", "an SSD", templateObject, key);
  }
  virtual void OnHDDOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "case", "a hard disk", templateObject, key);
  }
  virtual void OnFan120Outline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "case", "a 120 mm fan", templateObject, key);
  }
  virtual void OnFan140Outline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "case", "a 140 mm fan", templateObject, key);
  }
  virtual void OnRiserOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "case", "a riser", templateObject, key);
  }
  virtual void OnGlassOutline(const GameObject* templateObject) { LogPartNotTaken(*Owner(), "case", "glass", templateObject, {}); }
  virtual void OnFrontPanelOutline(const GameObject* templateObject) {
    LogPartNotTaken(*Owner(), "case", "a front panel", templateObject, {});
  }
  virtual void OnSidePanelOutline(const GameObject* templateObject) {
    LogPartNotTaken(*Owner(), "case", "a side panel", templateObject, {});
  }
  virtual void OnPSUShellOutline(const GameObject* templateObject) {
    LogPartNotTaken(*Owner(), "case", "a power supply shroud", templateObject, {});
  }
  virtual void OnPCIOutline(const GameObject* templateObject) { LogPartNotTaken(*Owner(), "case", "a slot cover", templateObject, {}); }
  virtual void OnUSBOutline() { LogPartNotTaken(*Owner(), "case", "a USB drive", nullptr, {}); }

};

}  // namespace kb
