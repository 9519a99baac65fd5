// The covers that close the case: glass, front panel, side panel and the power-supply shroud.
// Each case model has its own, sold as items named after the case's item key and the cover's
// word ("AeroMGlass"), so stock and the leave-mode check go by that name. The glass is tried
// in place first, as a part inside may stand in its way.

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/records/Glass.h"
#include "workshop/TableLinks.h"

namespace kb {

namespace {
constexpr std::string_view kGlassFitTest = "GlassFitTest";
}  // namespace

Case::CoverParts Case::Covers(Cover kind) {
  const TableBase* table = Table();
  const std::string caseKey = table ? table->InstalledCaseName : std::string();
  auto parts = [&](Ref<Slot>& slot, std::string& name, const Ref<GameObject>& templateObject,
                   std::string_view itemWord, std::string_view installWord) {
    name = caseKey + std::string(itemWord);
    return CoverParts{{{&slot, 1}, {&name, 1}, installWord, {}, false}, templateObject.Get()};
  };
  switch (kind) {
    case Cover::Glass: return parts(GlassSlot, glassName, GlassPrefab, "Glass", "GlassInstallOnCase: ");
    case Cover::FrontPanel:
      return parts(FrontPanelSlot, frontPanelName, FrontPanelPrefab, "FrontPanel", "FrontPanelInstallOnCase: ");
    case Cover::SidePanel:
      return parts(SidePanelSlot, sidePanelName, SidePanelPrefab, "SidePanel", "SidePanelInstallOnCase: ");
    case Cover::PSUShell: break;
  }
  return parts(PSUShellSlot, psuShellName, PSUShellPrefab, "PsuShell", "PSUShellInstallOnCase: ");
}

// ---- the shared steps ----

// Only this case model's own cover fits, and only into its empty slot.
bool Case::LightCover(Cover kind, const GameObject* templateObject) {
  const CoverParts cover = Covers(kind);
  const std::string& item = cover.group.names[0];
  if (!cover.group.slots[0]) {
    Log::Warning("Case " + Owner()->Path() + " has no slot for " + item);
    return false;
  }
  if (!templateObject || templateObject != cover.templateObject) {
    Log::Warning("Case " + Owner()->Path() + ": " + (templateObject ? templateObject->name : "no template") +
                 " is not its " + item);
    return false;
  }
  return LightGroup(cover.group, templateObject);
}

void Case::InstallCover(Cover kind, QueueRule rule, const std::function<void(GameObject&)>& attached) {
  const CoverParts cover = Covers(kind);
  const std::string key = cover.group.names[0];
  InstallPart(cover.group, 0, cover.templateObject, key, rule, true, attached);
}

void Case::RemoveCover(Cover kind, QueueRule rule, const std::function<void()>& detached) {
  RemovePart(Covers(kind).group, 0, rule, detached);
}

// Stickers on a cover would go with it unrefunded; they come off first.
bool Case::KeepsStickers(const Slot* slot) const {
  if (!HoldsStickers(slot)) return false;
  Log::Warning("Case " + Owner()->Path() + ": the stickers on " + slot->Owner()->name + " come off first");
  return true;
}

// ---- side panel and shroud ----

void Case::OnSidePanelOutline(const GameObject* templateObject) { LightCover(Cover::SidePanel, templateObject); }

void Case::ConectSidePanel() { InstallCover(Cover::SidePanel, kSlotIfUnqueued); }

void Case::DisconectSidePanel() {
  if (KeepsStickers(SidePanelSlot.Get())) return;
  RemoveCover(Cover::SidePanel, kSlotIfUnqueued);
}

void Case::OnPSUShellOutline(const GameObject* templateObject) { LightCover(Cover::PSUShell, templateObject); }

void Case::ConectPSUShell() { InstallCover(Cover::PSUShell, kSlotIfUnqueued); }

void Case::DisconectPSUShell() { RemoveCover(Cover::PSUShell, kSlotAlways); }

// ---- front panel ----

void Case::OnFrontPanelOutline(const GameObject* templateObject) { LightCover(Cover::FrontPanel, templateObject); }

void Case::ConectFrontPanel() {
  InstallCover(Cover::FrontPanel, kSlotIfUnqueued, [this](GameObject& part) { LinkFrontPanel(part); });
}

// While the glass waits in a chain, the panel comes off as its blocker, not as a queued removal.
void Case::DisconectFrontPanel() {
  if (KeepsStickers(FrontPanelSlot.Get())) return;
  const TableBase* table = Table();
  const bool glassPending = table && GlassSlot && table->CheckForExistSlot(*GlassSlot);
  RemoveCover(Cover::FrontPanel, glassPending ? kQueueNothing : kSlotIfUnqueued,
              [this] { FrontPanelScript = nullptr; });
}

// ---- glass ----

void Case::OnGlassOutline(const GameObject* templateObject) {
  if (!LightCover(Cover::Glass, templateObject)) return;
  if (TableBase* table = Table()) table->WaitForSelectItem = false;
}

void Case::ConectGlass() {
  Slot* slot = GlassSlot.Get();
  TableBase* table = Table();
  if (!slot || !table || !GlassPrefab || IsSequenceRunning(kGlassFitTest)) return;
  if (!table->CheckComponentRequirements(*slot) || slot->IsOccupied()) return;
  slot->SetInstallOutline(false);
  table->WaitForSelectItem = false;
  if (InventoryScreenBase* screen = InventoryScreenBase::instance.Get()) screen->TurnInventory(false);
  GameObject* trial = GetWorld()->Instantiate(*GlassPrefab, slot->Owner());
  Glass* glass = trial ? trial->GetComponent<Glass>() : nullptr;
  if (!glass) {
    Log::Warning("Case " + Owner()->Path() + ": " + GlassPrefab->name + " is no glass");
    if (trial) GetWorld()->Destroy(trial);
    return;
  }
  if (glass->StayScript) glass->StayScript->SetMeshRender(false);
  glass->CaseScript = this;
  QueueTicket ticket = Queue({&GlassSlot, 1}, 0, kSlotIfUnqueued, false);
  StartSequence(GlassFitTest(trial, std::move(ticket)), std::string(kGlassFitTest));
}

// The trial copy's probe meets what stands in the glass's way; that part lights for removal
// and joins the chain, so taking it out relights the glass.
Sequence Case::GlassFitTest(Ref<GameObject> trial, QueueTicket ticket) {
  for (int frame = 0; frame < kFitTestFrames; ++frame) co_await EndOfFrame();
  Slot* slot = GlassSlot.Get();
  const Glass* glass = trial ? trial->GetComponent<Glass>() : nullptr;
  const bool blocked = glass && BlockedByCollision(glass->StayScript.Get());
  if (trial) GetWorld()->Destroy(trial.Get());
  if (!slot) co_return;
  if (blocked || !GlassPrefab) {
    UnqueueUnlessChained(ticket, *slot);
    co_return;
  }
  GameObject* part = slot->Connect(GlassPrefab.Get(), true);
  if (!part) {
    Unqueue(ticket, *slot);
    co_return;
  }
  LinkGlass(*part);
  if (Glass* screwed = ScrewedByHand(*part))
    screwed->LightScrews(true);
  else
    ContuneConectGlass();
}

// The glass whose screws the player taps; none when the table screws by itself.
Glass* Case::ScrewedByHand(GameObject& part) const {
  const TableBase* table = Table();
  Glass* glass = part.GetComponent<Glass>();
  if (!table || table->autoScrew || !glass || glass->screws.empty()) return nullptr;
  return glass;
}

void Case::LinkGlass(GameObject& part) {
  if (Glass* glass = part.GetComponent<Glass>()) glass->CaseScript = this;
}

void Case::LinkFrontPanel(GameObject& part) {
  FrontPanelScript = part.GetComponent<FrontPanel>();
  if (FrontPanel* panel = FrontPanelScript.Get()) panel->CaseScript = this;
}

// Restored covers learn their case as fitted ones do.
void Case::LinkCovers() {
  if (GameObject* glass = GlassSlot ? GlassSlot->ComponentObject.Get() : nullptr) LinkGlass(*glass);
  if (GameObject* front = FrontPanelSlot ? FrontPanelSlot->ComponentObject.Get() : nullptr) LinkFrontPanel(*front);
}

// Saved only once the glass waits queued in its slot: a second call fits nothing twice.
void Case::ContuneConectGlass() {
  Slot* slot = GlassSlot.Get();
  const TableBase* table = Table();
  if (!slot || !table || !slot->IsOccupied() || !table->CheckForExistSlot(*slot)) return;
  LinkGlass(*slot->ComponentObject);
  const CoverParts cover = Covers(Cover::Glass);
  const std::string key = cover.group.names[0];
  FinishInstall(cover.group, 0, key, QueueTicket{TableScript, {}, false});
}

void Case::DisconectGlass() {
  Slot* slot = GlassSlot.Get();
  if (!slot || !Table() || !slot->IsOccupied()) return;
  OffAllMotherboardOutline();
  OffAllCaseOutline();
  if (KeepsStickers(slot)) return;
  Glass* screwed = ScrewedByHand(*slot->ComponentObject);
  if (!screwed) {
    ContuneDisconectGlass();
    return;
  }
  screwed->LightScrews(false);
  Queue({&GlassSlot, 1}, 0, kSlotIfUnqueued, true);
}

void Case::ContuneDisconectGlass() { RemoveCover(Cover::Glass, kQueueNothing); }

}  // namespace kb
