// Fitting the board's saved parts again when it starts, in the order the parts depend on each
// other: the processor with its cooler and paste, graphics cards (a riser's slot included,
// which the case appended before), memory with closed clips, the DIMM2 card whose M.2 slots
// follow the board's, the M.2 drives and shields, and the USB drives. Every step fits only
// into an empty slot; a saved key the catalogue no longer knows is skipped with a log line.

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/Cpu.h"
#include "hardware/records/CpuFan.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/DIMM.h"
#include "hardware/records/GPU.h"
#include "hardware/records/Ram.h"

namespace kb {

void Motherboard::CheckToSpawnMotherboardElements() {
  RestoreProcessor();
  RestoreCards(GPUSlots, GPUName, "GPUInstall: ", "InstalledGPUName");
  RestoreCards(RAMSlots, RAMName, "RAMInstall: ", "InstalledRAMName");
  for (const Ref<Slot>& slot : RAMSlots)
    if (Holds(slot)) SetClips(*slot, true);
  RestoreDIMM2();
  RestoreM2();
  RestoreUSB();
}

GameObject* Motherboard::RestorePart(Slot* slot, const std::string& installKey, const std::string& nameKey,
                                     std::string& name, int absent) {
  if (!slot || slot->IsOccupied() || Prefs().GetInt(installKey, absent) != 1) return nullptr;
  const std::string key = Prefs().GetString(nameKey);
  const GameObject* templateObject = TemplateOf(key);
  GameObject* part = templateObject ? slot->Connect(templateObject, false) : nullptr;
  if (part) name = key;
  return part;
}

// Neither cooler nor paste comes back without the processor under them.
void Motherboard::RestoreProcessor() {
  GameObject* processor = RestorePart(CPUSlot.Get(), Key("CPUInstall: "), Key("InstalledCPUName"), CPUName);
  if (!processor) return;
  LinkPart(*processor, CPUName);
  RestoreCooler();
  Cpu* cpu = processor->GetComponent<Cpu>();
  if (!cpu || Prefs().GetInt(Key("TermalPasteInstall: "), 0) != 1) return;
  cpu->TermalPasteInstalled = true;
  if (GameObject* applied = cpu->PasteObject ? cpu->PasteObject->Child(1) : nullptr) applied->SetActive(true);
  SetTermalPasteVisible(!Holds(CPUFanSlot));
}

void Motherboard::RestoreCooler() {
  GameObject* cooler =
      RestorePart(CPUFanSlot.Get(), Key("CPUFanInstall: "), Key("InstalledCPUFanName"), CPUFanName);
  if (!cooler) return;
  CpuFanComponent = cooler->GetComponent<CpuFan>();
  isAirCooler = static_cast<bool>(CpuFanComponent);
  if (auto* liquid = cooler->GetComponent<CpuLiquid>()) {
    CpuLiquidComponent = liquid;
    liquid->MotherboardScript = this;
    liquid->CaseScript = CaseScript.Get();
    RestoreRadiator(*liquid);
  }
}

// The radiator hangs in the case mount it was placed in; a 120 mm cooler places none.
void Motherboard::RestoreRadiator(CpuLiquid& cooler) {
  const Case* computer = Computer();
  GameObject* radiator = cooler.Radiator.Get();
  if (!computer || !radiator || cooler.RadiatorSize == RadiatorSize::size_120) return;
  const auto& mounts =
      cooler.RadiatorSize == RadiatorSize::size_360 ? computer->LiquidRadiators_360 : computer->LiquidRadiators_240;
  const int index = Prefs().GetInt(MakeKey(computer->TableID, CPUFanName, "RadiatorSlot"), 0);
  Slot* mount = At(mounts, index);
  if (!mount || mount->IsOccupied()) {
    Log::Warning(MakeKey("Motherboard ", Owner()->Path(), ": no free radiator mount ", index, " for ", CPUFanName));
    return;
  }
  radiator->SetParent(mount->Owner(), false);
  radiator->SetLocalPosition(Vector3::Zero());
  radiator->SetLocalRotation(Quaternion::Identity());
  mount->ComponentObject = radiator;
  radiator->SetActive(true);
  cooler.GenerateRope();
}

// Graphics cards and memory modules carry their item key as their name, which the lighting
// editor lists them by.
void Motherboard::RestoreCards(const std::vector<Ref<Slot>>& slots, std::vector<std::string>& names,
                               std::string_view installWord, std::string_view nameWord) {
  names.resize(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int index = static_cast<int>(i);
    if (GameObject* part = RestorePart(slots[i].Get(), Key(index, installWord), Key(index, nameWord), names[i]))
      LinkPart(*part, names[i]);
  }
}

void Motherboard::LinkPart(GameObject& part, const std::string& key) {
  part.name = key;
  if (auto* cpu = part.GetComponent<Cpu>()) cpu->MotherboardScript = this;
  if (auto* card = part.GetComponent<GPU>()) card->MotherboardScript = this;
  if (auto* module = part.GetComponent<Ram>()) module->MotherboardScript = this;
  if (auto* card = part.GetComponent<DIMM>()) card->MotherboardScript = this;
}

// A DIMM2 card is sold with the board: an absent key means fitted.
void Motherboard::RestoreDIMM2() {
  if (!DIMM2Prefab) return;
  for (std::size_t i = 0; i < DIMM2Slots.size(); ++i) {
    Slot* slot = DIMM2Slots[i].Get();
    const int index = static_cast<int>(i);
    if (!slot || slot->IsOccupied() || Prefs().GetInt(Key(index, "DIMM2Install: "), 1) != 1) continue;
    GameObject* part = slot->Connect(DIMM2Prefab.Get(), false);
    DIMM* card = part ? part->GetComponent<DIMM>() : nullptr;
    if (!card) continue;
    card->MotherboardScript = this;
    AppendCardSlots(index, *card);
  }
}

void Motherboard::RestoreM2() {
  M2Name.resize(M2Slots.size());
  for (std::size_t i = 0; i < M2Slots.size(); ++i) {
    Slot* slot = M2Slots[i].Get();
    const int index = static_cast<int>(i);
    RestorePart(slot, Key(index, "M2Install: "), Key(index, "InstalledM2Name"), M2Name[i]);
    Slot* shield = slot ? slot->Shield.Get() : nullptr;
    if (!shield || shield->IsOccupied() || !M2ShieldPrefab) continue;
    if (Prefs().GetInt(Key(index, "M2ShieldInstall: "), 1) == 1) shield->Connect(M2ShieldPrefab.Get(), false);
  }
}

void Motherboard::RestoreUSB() {
  for (std::size_t i = 0; i < USBSlots.size(); ++i) {
    Slot* slot = USBSlots[i].Get();
    if (!slot || slot->IsOccupied() || Prefs().GetInt(Key(static_cast<int>(i), "USBInstall: "), 0) != 1) continue;
    if (const GameObject* drive = TemplateOf(std::string(kUSBDrive))) slot->Connect(drive, false);
  }
}

}  // namespace kb
