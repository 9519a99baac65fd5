// The processor under its socket lever, and the thermal paste on it. The processor goes in or
// out only while the lever is open: choosing one with the lever closed lights the lever, whose
// opening ends by lighting the slot; placing or taking the processor closes the lever again.

#include <cmath>

#include "core/SaveKeys.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/Cpu.h"
#include "player/OutlineActivity.h"
#include "workshop/TableBase.h"

namespace kb {

namespace {
constexpr std::string_view kLeverMove = "SocketLever";
}  // namespace

// ---- processor ----

void Motherboard::OnCPUOutline(const GameObject* templateObject, const std::string& key) {
  const Cpu* cpu = templateObject ? templateObject->GetComponent<Cpu>() : nullptr;
  if (!cpu || !CPUSlot) {
    Log::Warning("Motherboard " + Owner()->Path() + ": " + key + " is no processor, or the board has no socket");
    return;
  }
  if (CPUSlot->IsOccupied()) return;
  if (cpu->SoketType != BoardSoketType) {
    Log::Info("Motherboard " + Owner()->Path() + ": " + key + " does not fit the board's socket");
    return;
  }
  BeginSlotTaps(false);
  CPUPrefab = templateObject;
  CPUName = key;
  WaitToRemoveCPU = false;
  if (SocketHandlerIsUp) {
    CPUSlot->SetInstallOutline(true);
  } else {
    ShowLever(true);
    QueueIfUnqueued(*CPUSlot, false);
  }
  ShowPage(true, "TouchOnComponentCase", true);
}

// The lever highlight belongs with the remove highlights, like a cover to take off first.
void Motherboard::ShowLever(bool value) {
  if (CPUSlot) SetHighlight(CPUSlot->SoketHanderOutline.Get(), value, false);
}

void Motherboard::ClickToHander() {
  TableBase* table = Table();
  if (!table || !CPUSlot || IsSequenceRunning(kLeverMove)) return;
  table->OFFComputer();
  if (!RequirementsMet(*CPUSlot)) return;
  ShowLever(false);
  TurnLever(true);
}

void Motherboard::UpdateSocketHandlerStatus() { SocketHandlerIsUp = !SocketHandlerIsUp; }

void Motherboard::SetHanderOutline() {
  if (!CPUSlot) return;
  if (WaitToRemoveCPU)
    CPUSlot->SetRemoveOutline(SocketHandlerIsUp);
  else
    CPUSlot->SetInstallOutline(SocketHandlerIsUp);
}

// An authored "Open <socket>" or "Close <socket>" clip calls the two status steps at its
// end; without one the lever's pivots turn by the board's open angles.
void Motherboard::TurnLever(bool open) {
  if (open == SocketHandlerIsUp) return;
  const std::string clip = std::string(open ? "Open " : "Close ") + std::string(EnumNames(BoardSoketType)[static_cast<std::size_t>(BoardSoketType)]);
  if (AnimationPlayer* player = AnimationComponent.Get(); player && player->FindClip(clip)) {
    player->Play(clip);
    return;
  }
  StopSequence(kLeverMove);
  StartSequence(LeverMove(open), std::string(kLeverMove));
}

Sequence Motherboard::LeverMove(bool open) {
  Slot& slot = *CPUSlot;
  const auto turn = [&](GameObject* pivot, Quaternion rest, Vector3 angles, float t) {
    if (pivot) pivot->SetLocalRotation(rest * Quaternion::Euler(angles * t));
  };
  const int steps = std::max(1, LeverSteps);
  for (int k = 1; k <= steps; ++k) {
    const float done = static_cast<float>(k) / static_cast<float>(steps);
    const float t = open ? done : 1.0f - done;
    turn(slot.SoketHanderRotationPoint.Get(), slot.soketHanderRotation, LeverOpenAngles, t);
    turn(slot.SoketHanderRotationPoint_Second.Get(), slot.soketHanderRotation_Second, LeverSecondOpenAngles, t);
    co_await NextPhysicsStep();
  }
  UpdateSocketHandlerStatus();
  SetHanderOutline();
}

void Motherboard::ConectCPU() {
  if (!CPUSlot) return;
  WaitToRemoveCPU = false;
  QueueIfUnqueued(*CPUSlot, false);
  if (!RequirementsMet(*CPUSlot)) return;
  if (!SocketHandlerIsUp) {
    ShowLever(false);
    return;
  }
  const Ref<Slot> group[] = {CPUSlot};
  if (CPUSlot->IsOccupied() || !CPUPrefab) {
    Unqueue(*CPUSlot, false);
    return;
  }
  if (!InStockOrLeave(*CPUSlot, group, CPUName)) return;
  if (Case* computer = Computer()) computer->OffAllCaseOutline();
  OffAllMotherboardOutline();
  GameObject* part = CPUSlot->Connect(CPUPrefab.Get(), true);
  if (!part) return;
  LinkPart(*part, CPUName);
  TurnLever(false);
  Unqueue(*CPUSlot, false);
  SetInstalled("CPUInstall: ", 0, false, 1);
  ChangeStock(CPUName, -1);
  if (Saving()) Prefs().SetString(Key("InstalledCPUName"), CPUName);
  ContinueOrBack(*CPUSlot, group, CPUName, true);
}

// With the lever closed the first tap lights the lever; its opening lights the processor's
// remove highlight, and the next tap comes back here.
void Motherboard::DisconectCPU() {
  if (!Holds(CPUSlot)) return;
  WaitToRemoveCPU = true;
  QueueIfUnqueued(*CPUSlot, true);
  if (!RequirementsMet(*CPUSlot)) return;  // a fitted cooler comes off first
  if (!SocketHandlerIsUp) {
    if (Case* computer = Computer()) computer->OffAllCaseOutline();
    OffAllMotherboardOutline();
    ShowLever(true);
    return;
  }
  const std::string name = CPUName;
  const bool wasBlocker = Detach(*CPUSlot);
  WaitToRemoveCPU = false;
  TurnLever(false);
  SetInstalled("CPUInstall: ", 0, false, 0);
  ChangeStock(name, +1);
  if (Saving()) {
    Prefs().DeleteKey(Key("InstalledCPUName"));
    Prefs().DeleteKey(Key("TermalPasteInstall: "));
  }
  const Ref<Slot> group[] = {CPUSlot};
  ContinueOrBack(*CPUSlot, group, name, false, wasBlocker);
}

// The remove mode starts with no removal pending and the lever down.
void Motherboard::CloseLeverForRemoveMode() {
  WaitToRemoveCPU = false;
  ShowLever(false);
  TurnLever(false);
}

// ---- thermal paste ----

// The paste goes on a bare processor: under a cooler it can be neither seen nor reached.
void Motherboard::OnTermalPasteOutline() {
  Cpu* cpu = FittedCpu();
  if (!cpu || cpu->TermalPasteInstalled || !cpu->PasteObject || Holds(CPUFanSlot)) {
    Log::Info("Motherboard " + Owner()->Path() + ": no bare processor to put paste on");
    return;
  }
  BeginSlotTaps(false);
  // A cooler taken off earlier hid the whole paste object; the highlight is in it.
  cpu->PasteObject->SetActive(true);
  SetHighlight(cpu->PasteObject->Child(0), true, true);
  ShowPage(true, "TouchOnComponentCase", true);
}

void Motherboard::ConectTermalPaste() {
  Cpu* cpu = FittedCpu();
  if (!cpu || !cpu->PasteObject || cpu->TermalPasteInstalled || !RequirementsMet(*CPUSlot)) return;
  SetHighlight(cpu->PasteObject->Child(0), false, true);
  if (GameObject* applied = cpu->PasteObject->Child(1)) applied->SetActive(true);
  cpu->TermalPasteInstalled = true;
  SetInstalled("TermalPasteInstall: ", 0, false, 1);
  ChangeStock("TermalPaste", -1);
  if (TableBase* table = Table()) table->SetDisconectMode(false);
}

// The processor's own flag says whether paste is on; on a saving table it follows the key.
void Motherboard::SetTermalPasteVisible(bool value) {
  Cpu* cpu = FittedCpu();
  if (!cpu || !cpu->PasteObject) return;
  const bool applied = Saving() ? Prefs().GetInt(Key("TermalPasteInstall: "), 0) == 1 : cpu->TermalPasteInstalled;
  cpu->PasteObject->SetActive(value && applied);
}

}  // namespace kb
