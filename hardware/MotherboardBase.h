#pragma once
// What the parts on a board call back into: the paste on the processor, the M.2 slots of a
// DIMM2 card and a riser's graphics slot. The motherboard controller implements it. The
// case reads and links the rest: the board's index and links, the slots whose parts spin
// and light with the computer, the cooler, and the checks of power-on and removal.

#include <string>
#include <vector>

#include "custom/LedPart.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/HardwareTypes.h"
#include "hardware/PartRefusal.h"

namespace kb {

class Case;
class CpuLiquid;
class Inventory;
class Slot;
class TableBase;

class MotherboardBase : public Component, public LitPart {
 public:
  MotherboardSize BoardSize = MotherboardSize::ATX;
  RamType MemoryTypeSupport = RamType::DDR3;  // the only memory the inventory offers it
  Ref<Slot> CPUFanSlot;
  std::vector<Ref<Slot>> RAMSlots;
  // A fitted DIMM2 card's slots follow the board's own; while a riser is fitted its slot is
  // the last graphics slot.
  std::vector<Ref<Slot>> M2Slots;
  std::vector<Ref<Slot>> GPUSlots;
  std::vector<LedPart> ledParts;

  // Run time, set by the case that holds the board.
  int TableID = 999;  // the case's; 999 until it is known
  Ref<Case> CaseScript;
  Ref<TableBase> TableScript;
  Ref<Inventory> InventoryScript;
  std::vector<std::string> GPUName;  // one item key per graphics slot
  std::string CPUFanName;            // the cooler's item key
  Ref<CpuLiquid> CpuLiquidComponent;
  bool PompaRadyForDestroy = false;  // the pump was tapped for removal before the radiator

  std::vector<LedPart>& LedGroups() override { return ledParts; }

  // The taps that parts on the board pass on. A board that cannot do it yet says so in the
  // log and changes nothing.
  virtual void ConectTermalPaste() { LogPartNotTaken(*Owner(), "board", "thermal paste", nullptr, {}); }
  virtual void ConectM2(int index) {
    LogPartNotTaken(*Owner(), "board", "an M.2 drive in slot " + std::to_string(index), nullptr, {});
  }
  virtual void DisconectM2(int index) {
    LogPartNotTaken(*Owner(), "board", "the M.2 drive out of slot " + std::to_string(index), nullptr, {});
  }
  virtual void TryConectGPU(int index) {
    LogPartNotTaken(*Owner(), "board", "a graphics card in slot " + std::to_string(index), nullptr, {});
  }
  virtual void DisconectGPU(int index) {
    LogPartNotTaken(*Owner(), "board", "the graphics card out of slot " + std::to_string(index), nullptr, {});
  }

  // A board that knows none of its parts can neither run nor hold any.
  virtual bool CanOnMotherboard() { return false; }
  virtual bool MotherboardIsEmpty() { return true; }
  virtual void OffAllMotherboardOutline() {}
  // The board leaves its case: the keys of the parts it is sold with (read as fitted when
  // absent) go, so the next board on the table comes with its own.
  virtual void ForgetSoldParts() {}
  // Entering or leaving remove mode: no processor removal is pending and an open lever closes.
  virtual void CloseLeverForRemoveMode() {}
  // The paste shows only while it is applied and no cooler sits on it.
  virtual void SetTermalPasteVisible(bool value) { (void)value; }

  // The operations a part chosen in the inventory starts, as on the case: each closes the
  // inventory and lights the board's slots where the part fits. A board that cannot take
  // such a part says so in the log and changes nothing.
  virtual void OnCPUOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "board", "a processor", templateObject, key);
  }
  virtual void OnCPUFanOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "board", "a cooler", templateObject, key);
  }
  virtual void OnCPULiquidOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "board", "a liquid cooler", templateObject, key);
  }
  virtual void OnGPUOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "board", "a graphics card", templateObject, key);
  }
  virtual void OnRAMOutline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "board", "memory", templateObject, key);
  }
  virtual void OnM2Outline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "board", "an M.2 drive", templateObject, key);
  }
  virtual void OnDIMM2Outline(const GameObject* templateObject, const std::string& key) {
    LogPartNotTaken(*Owner(), "board", "a DIMM2 card", templateObject, key);
  }
  // Only the board's own shield is taken: its stock is kept under the board's item.
  virtual void OnM2ShieldOutline(const GameObject* templateObject) {
    LogPartNotTaken(*Owner(), "board", "an M.2 shield", templateObject, {});
  }
  virtual void OnTermalPasteOutline() { LogPartNotTaken(*Owner(), "board", "thermal paste", nullptr, {}); }
  virtual void OnUSBOutline() { LogPartNotTaken(*Owner(), "board", "a USB drive", nullptr, {}); }
};

}  // namespace kb
