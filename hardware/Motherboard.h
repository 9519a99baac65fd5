#pragma once
// The controller of one motherboard fitted in a case. It owns the board's slots and answers
// the two questions the workbench asks of it: may the board come out (it carries nothing
// beyond what it is sold with) and may the computer start (it has what it needs to boot).

#include <string>
#include <vector>

#include "hardware/HardwareTypes.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"

namespace kb {

class Motherboard final : public MotherboardBase {
  KB_COMPONENT(Motherboard)
 public:
  SoketType BoardSoketType = SoketType::AM3;
  RamType MemoryTypeSupport = RamType::DDR3;
  Ref<Slot> CPUSlot;
  std::vector<Ref<Slot>> DIMM2Slots;  // entries may be empty
  std::vector<Ref<Slot>> USBSlots;
  Ref<GameObject> M2ShieldPrefab;  // the board's own M.2 shield
  Ref<GameObject> DIMM2Prefab;     // the DIMM2 card this board accepts; may be absent
  std::string CompanyLogo;         // picture shown while the computer boots

  // Run time: the item key of each memory module and M.2 drive, one per slot.
  std::vector<std::string> RAMName;
  std::vector<std::string> M2Name;

  bool MotherboardIsEmpty() override;
  bool CanOnMotherboard() override;
  void OffAllMotherboardOutline() override;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override;

 private:
  bool HoldsDrive() const;
  void HidePasteHighlight() const;
};

}  // namespace kb
