// The processor cooler: an air cooler, saved as soon as it passes its fit test, or the pump of
// a liquid cooler, which passes its own fit test and then waits for its radiator to be placed
// in a case mount (the case saves the cooler then). A liquid cooler comes out with two taps,
// on the pump and on the radiator, in either order.

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/CpuFan.h"
#include "hardware/records/CpuLiquid.h"
#include "workshop/TableBase.h"

namespace kb {

namespace {
constexpr std::string_view kCoolerFitTest = "CoolerFitTest";

template <class T>
T* PartIn(const Ref<Slot>& slot) {
  GameObject* part = slot ? slot->ComponentObject.Get() : nullptr;
  return part ? part->GetComponent<T>() : nullptr;
}

bool HasMountsFor(const Case& computer, RadiatorSize size) {
  if (size == RadiatorSize::size_240) return !computer.LiquidRadiators_240.empty();
  if (size == RadiatorSize::size_360) return !computer.LiquidRadiators_360.empty();
  return true;
}

void ShowProbe(StayColidersCheck* probe, bool value) {
  if (probe) probe->SetMeshRender(value);
}
}  // namespace

bool Motherboard::CoolerFitsSocket(const std::vector<SoketType>& supported) const {
  return supported.empty() || std::find(supported.begin(), supported.end(), BoardSoketType) != supported.end();
}

void Motherboard::OnCPUFanOutline(const GameObject* templateObject, const std::string& key) {
  const CpuFan* cooler = templateObject ? templateObject->GetComponent<CpuFan>() : nullptr;
  if (!cooler || !CoolerFitsSocket(cooler->SupportSoketType)) {
    Log::Info("Motherboard " + Owner()->Path() + ": " + key + " does not fit the board's socket");
    return;
  }
  LightCooler(templateObject, key, true);
}

void Motherboard::OnCPULiquidOutline(const GameObject* templateObject, const std::string& key) {
  const CpuLiquid* cooler = templateObject ? templateObject->GetComponent<CpuLiquid>() : nullptr;
  if (!cooler || !CoolerFitsSocket(cooler->SupportSoketType)) {
    Log::Info("Motherboard " + Owner()->Path() + ": " + key + " does not fit the board's socket");
    return;
  }
  LightCooler(templateObject, key, false);
}

bool Motherboard::LightCooler(const GameObject* templateObject, const std::string& key, bool queue) {
  if (!Holds(CPUSlot) || !CPUFanSlot || CPUFanSlot->IsOccupied()) {
    Log::Info("Motherboard " + Owner()->Path() + ": no processor without a cooler for " + key);
    return false;
  }
  BeginSlotTaps(false);
  if (queue && Table()) Table()->LastComponent_Need_Yellow.emplace_back(CPUFanSlot);
  CPUFanSlot->SetInstallOutline(true);
  CPUFanName = key;
  CPUFanPrefab = templateObject;
  ShowPage(true, "TouchOnComponentCase", true);
  return true;
}

void Motherboard::ConectCPUFan() {
  if (!CPUFanSlot || IsSequenceRunning(kCoolerFitTest)) return;
  CPUFanSlot->SetInstallOutline(false);
  StartSequence(TryConectCPUFan(), std::string(kCoolerFitTest));
}

// The cooler sits in its slot with its probes hidden for three frame ends; what it meets
// lights, and a cooler that meets something comes off again.
Sequence Motherboard::TryConectCPUFan() {
  isAirCooler = false;
  QueueIfUnqueued(*CPUFanSlot, false);
  bool ok = RequirementsMet(*CPUFanSlot);
  const Ref<Slot> group[] = {CPUFanSlot};
  if (CPUFanSlot->IsOccupied() || !CPUFanPrefab) {
    Unqueue(*CPUFanSlot, false);
    co_return;
  }
  if (!InStockOrLeave(*CPUFanSlot, group, CPUFanName)) co_return;
  GameObject* part = CPUFanSlot->Connect(CPUFanPrefab.Get(), false);
  if (!part) co_return;
  CpuFanComponent = part->GetComponent<CpuFan>();
  isAirCooler = static_cast<bool>(CpuFanComponent);
  CpuLiquid* liquid = part->GetComponent<CpuLiquid>();
  if (CpuFan* air = CpuFanComponent.Get()) ShowProbe(air->CheckColider.Get(), false);
  if (liquid) {
    ShowProbe(liquid->PompaCheckColider.Get(), false);
    ShowProbe(liquid->RadiatorCheckColider.Get(), false);
  }
  for (int frame = 0; frame < kFitTestFrames; ++frame) co_await EndOfFrame();

  if (CpuFan* air = PartIn<CpuFan>(CPUFanSlot)) {
    if (BlockedByCollision(air->CheckColider.Get(), false)) ok = false;
    if (!ok) co_return EndCoolerTrial();
    ShowProbe(air->CheckColider.Get(), true);
    co_return FinishAirCooler();
  }
  liquid = PartIn<CpuLiquid>(CPUFanSlot);
  if (!liquid) co_return EndCoolerTrial();
  if (Case* computer = Computer(); !computer || !HasMountsFor(*computer, liquid->RadiatorSize)) {
    Log::Info("Motherboard " + Owner()->Path() + ": the case has no mount for " + CPUFanName + "'s radiator");
    co_return EndCoolerTrial();
  }
  if (BlockedByCollision(liquid->PompaCheckColider.Get(), false)) ok = false;
  if (!ok) co_return EndCoolerTrial();
  FinishLiquidPump(*liquid);
}

// A cooler that did not fit comes off, so the paste shows again.
void Motherboard::EndCoolerTrial() {
  if (CPUFanSlot->IsOccupied()) CPUFanSlot->DisConnect(false);
  CpuFanComponent = nullptr;
  isAirCooler = false;
  SetTermalPasteVisible(true);
  const TableBase* table = Table();
  if (!table || table->LastComponent_Requirement.empty()) Unqueue(*CPUFanSlot, false);
}

void Motherboard::FinishAirCooler() {
  Unqueue(*CPUFanSlot, false);
  SetInstalled("CPUFanInstall: ", 0, false, 1);
  ChangeStock(CPUFanName, -1);
  if (Saving()) Prefs().SetString(Key("InstalledCPUFanName"), CPUFanName);
  SetTermalPasteVisible(false);
  const Ref<Slot> group[] = {CPUFanSlot};
  ContinueOrBack(*CPUFanSlot, group, CPUFanName, true);
}

// The pump is on; the case lights the mounts for its radiator. A 120 mm cooler has its
// radiator on the pump, so it is saved at once like an air cooler.
void Motherboard::FinishLiquidPump(CpuLiquid& cooler) {
  cooler.MotherboardScript = this;
  cooler.CaseScript = CaseScript.Get();
  CpuLiquidComponent = &cooler;
  ShowProbe(cooler.PompaCheckColider.Get(), true);
  ShowProbe(cooler.RadiatorCheckColider.Get(), true);
  if (cooler.RadiatorSize == RadiatorSize::size_120) {
    if (GameObject* radiator = cooler.Radiator.Get()) radiator->SetActive(true);
    FinishAirCooler();
    return;
  }
  Unqueue(*CPUFanSlot, false);
  SetTermalPasteVisible(false);
  if (Case* computer = Computer()) computer->OnLiquidRadiatorOutline(cooler.RadiatorSize);
}

void Motherboard::DisconectCPUFan() {
  if (!Holds(CPUFanSlot)) return;
  QueueIfUnqueued(*CPUFanSlot, true);
  if (!RequirementsMet(*CPUFanSlot)) return;
  if (auto* liquid = PartIn<CpuLiquid>(CPUFanSlot); liquid && liquid->RadiatorSize != RadiatorSize::size_120) {
    Unqueue(*CPUFanSlot, true);
    CPUFanSlot->SetRemoveOutline(false);
    RemoveLiquidPump(*liquid);
    return;
  }
  const std::string name = CPUFanName;
  SaveRemoval(*CPUFanSlot, [&] {
    SetInstalled("CPUFanInstall: ", 0, false, 0);
    ChangeStock(name, +1);
    if (Saving()) Prefs().DeleteKey(Key("InstalledCPUFanName"));
  });
  const bool wasBlocker = Detach(*CPUFanSlot);
  CpuFanComponent = nullptr;
  CpuLiquidComponent = nullptr;
  if (TableBase* table = Table()) table->OFFComputer();
  SetTermalPasteVisible(true);
  const Ref<Slot> group[] = {CPUFanSlot};
  ContinueOrBack(*CPUFanSlot, group, name, false, wasBlocker);
}

// The first of the two taps lights the radiator; the second takes pump and radiator together.
void Motherboard::RemoveLiquidPump(CpuLiquid& cooler) {
  Case* computer = Computer();
  GameObject* radiator = cooler.Radiator.Get();
  GameObject* mountObject = radiator ? radiator->Parent() : nullptr;
  Slot* mount = mountObject ? mountObject->GetComponent<Slot>() : nullptr;
  if (mount && mount->ComponentObject != radiator) mount = nullptr;
  if (!computer || !computer->RadiatorRadyForDestroy) {
    PompaRadyForDestroy = true;
    if (computer) computer->OffAllCaseOutline();
    OffAllMotherboardOutline();
    if (mount) mount->SetRemoveOutline(true);
    return;
  }
  const std::string name = CPUFanName;
  const TableBase* table = Table();
  const bool wasBlocker = table && (table->CheckForExistRequariment(*CPUFanSlot) ||
                                    (mount && table->CheckForExistRequariment(*mount)));
  computer->RadiatorRadyForDestroy = false;
  PompaRadyForDestroy = false;
  if (mount) {
    mount->DisConnect(false);
    Unqueue(*mount, true);
  }
  CPUFanSlot->DisConnect(false);
  CpuLiquidComponent = nullptr;
  computer->SaveCoolerRemoved(name);
  SetTermalPasteVisible(true);
  TableBase* liveTable = Table();
  const bool chained = liveTable && (liveTable->TryToContuneLastComponentRequarement(*CPUFanSlot, true) ||
                                     (mount && liveTable->TryToContuneLastComponentRequarement(*mount, true)));
  if (chained || wasBlocker) return;
  const Ref<Slot> group[] = {CPUFanSlot};
  computer->Back(group, name, false);
}

}  // namespace kb
