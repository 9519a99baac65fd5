// The case view, the highlights of the whole case, and the start of painting its body.

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "hardware/Case.h"
#include "hardware/records/FrontPanel.h"
#include "hardware/records/Glass.h"
#include "player/AroundTheWorld.h"
#include "player/OutlineActivity.h"
#include "player/Player.h"
#include "workshop/TableLinks.h"

namespace kb {

namespace {
constexpr double kColiderDelay = 1.6;  // real seconds, so that a paused game does not keep it hidden
// Zero-based child index of a sticker's removal highlight, so its third child. A change in the
// order of a sticker's children has to be matched here.
constexpr std::size_t kStickerRemoveHighlight = 2;

void Off(const Ref<Slot>& slot) {
  if (slot) slot->OffOutline();
}

void OffAll(const std::vector<Ref<Slot>>& slots) {
  for (const Ref<Slot>& slot : slots) Off(slot);
}

// Null for a null or empty slot and for a part with no sticker surface, so callers can pass a slot
// without checking it first.
StickerSurfaceBase* SurfaceOf(const Slot* slot) {
  const GameObject* part = slot ? slot->ComponentObject.Get() : nullptr;
  return part ? part->GetComponentInChildren<StickerSurfaceBase>(true) : nullptr;
}
}  // namespace

// ---- the case view ----

void Case::ClickToCase(bool value, bool needDelayColider) {
  // The ID has to be current before OrbitOfAnotherTableActive compares it with the table indexes;
  // a stale one would take this table's own camera for another's.
  UpdateTableID();
  Log::Info(MakeKey("User Click To Case[", TableID, "]: ", TrueFalse(value)));
  Player* player = Player::instance.Get();
  const GameObject* hands = player ? player->Hands.Get() : nullptr;
  // Opening is refused while the player's hands hold something, before any page or camera changes.
  // Closing is not refused for that.
  if (value && hands && hands->ChildCount() > 0) return;
  if (AudioSource* steps = player ? player->WalkAudioSource.Get() : nullptr) {
    steps->Stop();
    steps->SetEnabled(!value);
  }
  if (OrbitOfAnotherTableActive()) return;

  TableBase* table = Table();
  GameObject* orbitCamera = table ? table->OrbitCamera.Get() : nullptr;
  if (value) {
    if (auto* orbit = orbitCamera ? orbitCamera->GetComponent<AroundTheWorld>() : nullptr)
      orbit->ResetPosition();
    if (MainColider) MainColider->SetActive(false);
  } else if (needDelayColider) {
    // Without needDelayColider, closing leaves MainColider as it is.
    StartSequence(ShowColiderLater(), "ShowColiderLater");
  }
  if (table) {
    SetMonitorTaps(*table, value);
    table->SetOrbitCamera(value);
  }
  ShowPage(value, "CaseActions", true);
  ShowPage(!value, "PlayerController", true);
  if (player) {
    player->StopSequence("RotateUpdate");
    player->SetMove(false);
  }
}

// While the case view is open, taps on the monitor would leave it for the monitor view.
void Case::SetMonitorTaps(TableBase& table, bool caseView) {
  const MonitorBase* monitor = table.MonitorScript.Get();
  if (auto* tap = monitor ? monitor->Owner()->GetComponent<Collider>() : nullptr) tap->SetEnabled(!caseView);
}

Sequence Case::ShowColiderLater() {
  co_await WaitRealSeconds(kColiderDelay);
  // Asked again after the wait, since the collider may be gone by then.
  if (MainColider) MainColider->SetActive(true);
}

// Only one table's case view may be open at a time.
bool Case::OrbitOfAnotherTableActive() const {
  const TableManagerBase* manager = TableManagerBase::instance.Get();
  if (!manager) return false;
  for (std::size_t i = 0; i < manager->Tables.size(); ++i) {
    const TableBase* other = manager->Tables[i].Get();
    // A table's position in Tables is compared as its ID: with TableID 1 and three tables, 0 and 2
    // are asked. Without a manager no other view counts as open.
    if (other && static_cast<int>(i) != TableID && other->OrbitCameraActive()) return true;
  }
  return false;
}

// ---- highlights ----

bool Case::HoldsStickers(const Slot* slot) {
  const StickerSurfaceBase* surface = SurfaceOf(slot);
  return surface && surface->StickerParent()->ChildCount() > 0;
}

void Case::OffStickerOutlines(const Slot* slot) {
  // Past this check SurfaceOf cannot return null, which the loop below relies on.
  if (!HoldsStickers(slot)) return;
  OutlineActivity* outlines = OutlineActivity::instance.Get();
  const GameObject* stickers = SurfaceOf(slot)->StickerParent();
  for (std::size_t i = 0; i < stickers->ChildCount(); ++i) {
    GameObject* highlight = stickers->Child(i)->Child(kStickerRemoveHighlight);
    if (!highlight) continue;
    highlight->SetActive(false);
    // Each highlight leaves the removal list as it goes dark; the outlines are refreshed once,
    // after the loop.
    if (outlines) OutlineActivity::RemoveOneFrom(outlines->outlinesInScene_Remove, highlight);
  }
  if (outlines) outlines->UpdateOutlines();
}

void Case::OffAllCaseOutline() {
  if (PaintOutline) PaintOutline->SetActive(false);
  // CoversAsSold looks for stickers on the same three covers, so their sticker highlights go off
  // here with the slot's own. Looping over pointers avoids copying the references.
  for (const Ref<Slot>* cover : {&GlassSlot, &FrontPanelSlot, &SidePanelSlot}) {
    Off(*cover);
    OffStickerOutlines(cover->Get());
  }
  if (const GameObject* fitted = GlassSlot ? GlassSlot->ComponentObject.Get() : nullptr)
    if (Glass* glass = fitted->GetComponent<Glass>()) glass->ResetScrews();
  if (FrontPanel* panel = FittedFrontPanel()) panel->OffAllFrontPanelOutline();
  Off(PSUShellSlot);
  OffAll(PCISlots);
  Off(RiserSlot);
  Off(MotherboardSlot);
  OffAll(LiquidRadiators_240);
  OffAll(LiquidRadiators_360);
  OffAll(SSDSlots);
  OffAll(HDDSlots);
  Off(PSUSlot);
  OffAll(USBSlots);
  OffAll(Fan120Slots);
  OffAll(Fan140Slots);
}

// Highlights go off first, so none stays lit while the paint manager works on the Static object.
// Without a manager they are still switched off and a warning is logged.
void Case::PaintCase() {
  OffAllCaseOutline();
  OffAllMotherboardOutline();
  if (PaintOutline) PaintOutline->SetActive(false);
  if (PaintManagerBase* painter = PaintManagerBase::instance.Get())
    painter->StartRepaintingModel(Static.Get());
  else
    Log::Warning("Case " + Owner()->Path() + ": there is no paint manager to paint with");
}

}  // namespace kb
