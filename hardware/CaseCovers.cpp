// The covers that close the case: glass, front panel, side panel, the power-supply shroud and
// the expansion slot covers; then the graphics riser and the USB drives in the case's and the
// front panel's ports.
// Each case model has its own, sold as items named after the case's item key and the cover's
// word ("AeroMGlass"), so stock and the leave-mode check go by that name. The glass is tried
// in place first, as a part inside may stand in its way.

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/records/GPU.h"
#include "hardware/records/Glass.h"
#include "hardware/records/Riser.h"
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

namespace {
PaintableBase* PaintOf(const Slot& slot) {
  const GameObject* part = slot.ComponentObject.Get();
  return part && slot.PaintOutline ? part->GetComponent<PaintableBase>() : nullptr;
}
StickerSurfaceBase* StickersOf(const Slot& slot) {
  const GameObject* part = slot.ComponentObject.Get();
  return part ? part->GetComponentInChildren<StickerSurfaceBase>(true) : nullptr;
}
}  // namespace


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

// Stickers on a cover would go with it unrefunded; they come off first: they light for
// removal and the cover waits queued, lit again once the last is gone.
bool Case::KeepsStickers(Ref<Slot>& slot) {
  if (!HoldsStickers(slot.Get())) return false;
  Log::Warning("Case " + Owner()->Path() + ": the stickers on " + slot->Owner()->name + " come off first");
  if (StickerSurfaceBase* surface = StickersOf(*slot)) surface->SetRemoveOutlines(true);
  Queue({&slot, 1}, 0, kSlotIfUnqueued, true);
  return true;
}

// ---- side panel and shroud ----

void Case::OnSidePanelOutline(const GameObject* templateObject) { LightCover(Cover::SidePanel, templateObject); }

void Case::ConectSidePanel() { InstallCover(Cover::SidePanel, kSlotIfUnqueued); }

void Case::DisconectSidePanel() {
  if (KeepsStickers(SidePanelSlot)) return;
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
// A drive in a front port comes out first; the panel waits queued for it.
void Case::DisconectFrontPanel() {
  if (KeepsStickers(FrontPanelSlot)) return;
  const TableBase* table = Table();
  const bool glassPending = table && GlassSlot && table->CheckForExistSlot(*GlassSlot);
  const QueueRule rule = glassPending ? kQueueNothing : kSlotIfUnqueued;
  if (KeepsFrontDrives()) {
    Queue({&FrontPanelSlot, 1}, 0, rule, true);
    return;
  }
  RemoveCover(Cover::FrontPanel, rule, [this] { FrontPanelScript = nullptr; });
}

// The first drive in a front port lights and joins the chain.
bool Case::KeepsFrontDrives() {
  const FrontPanel* panel = FittedFrontPanel();
  if (!panel) return false;
  for (const Ref<Slot>& port : panel->USBSlots) {
    if (!port || !port->IsOccupied()) continue;
    port->SetRemoveOutline(true);
    AddBlocker(*port);
    return true;
  }
  return false;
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

FrontPanel* Case::FittedFrontPanel() const {
  const GameObject* front = FrontPanelSlot ? FrontPanelSlot->ComponentObject.Get() : nullptr;
  return front ? front->GetComponent<FrontPanel>() : nullptr;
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

// ---- paint and stickers ----

void Case::LinkCustomisation() {
  if (TableID == kNoTableID) return;
  for (const Ref<PaintableBase>& part : PaintParts)
    if (part) part->GetSavedColors(TableID);
  for (const Ref<Slot>* cover : {&GlassSlot, &FrontPanelSlot, &SidePanelSlot, &PSUShellSlot}) {
    if (!*cover) continue;
    if (StickerSurfaceBase* surface = StickersOf(**cover)) surface->tableIndex = TableID;
    if (PaintableBase* paint = PaintOf(**cover)) paint->GetSavedColors(TableID);
  }
}

// The index is set before the keys are cleared, so a new copy never clears another table's.
void Case::LinkFittedCover(Slot& slot) {
  const bool cover = &slot == GlassSlot.Get() || &slot == FrontPanelSlot.Get() || &slot == SidePanelSlot.Get() ||
                     &slot == PSUShellSlot.Get();
  if (!cover || TableID == kNoTableID) return;
  if (StickerSurfaceBase* surface = StickersOf(slot)) surface->tableIndex = TableID;
  if (PaintableBase* paint = PaintOf(slot)) {
    paint->TableIndex = TableID;
    paint->ClearKeys();
    paint->GetSavedColors(TableID);
  }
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
  if (KeepsStickers(GlassSlot)) return;
  Glass* screwed = ScrewedByHand(*slot->ComponentObject);
  if (!screwed) {
    ContuneDisconectGlass();
    return;
  }
  screwed->LightScrews(false);
  Queue({&GlassSlot, 1}, 0, kSlotIfUnqueued, true);
}

void Case::ContuneDisconectGlass() { RemoveCover(Cover::Glass, kQueueNothing); }

// ---- expansion slot covers ----

Case::PartGroup Case::PCIGroup() {
  const TableBase* table = Table();
  pciName.assign(PCISlots.size(), (table ? table->InstalledCaseName : std::string()) + "PCI");
  return {PCISlots, pciName, "PCIInstallOnCase: ", {}, true};
}

bool Case::UpdatePCISetBuffer() {
  pciSetList.assign(PCISlots.size(), false);
  for (std::size_t i = 0; i < PCISlots.size(); ++i) pciSetList[i] = PCISlots[i] && !PCISlots[i]->IsOccupied();
  if (const MotherboardBase* board = MotherboardScript.Get()) {
    for (const Ref<Slot>& slot : board->GPUSlots) {
      const GameObject* part = slot ? slot->ComponentObject.Get() : nullptr;
      const GPU* card = part ? part->GetComponent<GPU>() : nullptr;
      if (!card) continue;
      for (int position = slot->ReferenceSlotIndex; position < slot->ReferenceSlotIndex + card->SlotsNeed; ++position)
        if (position >= 0 && static_cast<std::size_t>(position) < pciSetList.size())
          pciSetList[static_cast<std::size_t>(position)] = false;
    }
  }
  return std::find(pciSetList.begin(), pciSetList.end(), true) != pciSetList.end();
}

void Case::OffPCIOutlines() {
  for (const Ref<Slot>& slot : PCISlots)
    if (slot) slot->OffOutline();
}

void Case::OnPCIOutline(const GameObject* templateObject) {
  if (!templateObject || templateObject != PCIPrefab.Get()) {
    Log::Warning("Case " + Owner()->Path() + ": " + (templateObject ? templateObject->name : "no template") +
                 " is not its slot cover");
    return;
  }
  if (UpdatePCISetBuffer()) LightGroup(PCIGroup(), templateObject);
}

void Case::ConectPCI(int index) {
  UpdatePCISetBuffer();
  const PartGroup group = PCIGroup();
  Slot* slot = SlotAt(group.slots, index);
  if (!slot || !ToFill(group.slots[static_cast<std::size_t>(index)])) {
    OffPCIOutlines();
    return;
  }
  const std::string key = group.names[static_cast<std::size_t>(index)];
  InstallPart(group, index, PCIPrefab.Get(), key, {QueueScope::EmptySlots, QueueWhen::GroupUnqueued}, true,
              [this](GameObject&) { UpdatePCISetBuffer(); });
  if (!slot->IsOccupied()) OffPCIOutlines();
}

void Case::DisconectPCI(int index) {
  UpdatePCISetBuffer();
  RemovePart(PCIGroup(), index, {QueueScope::FilledSlots, QueueWhen::GroupUnqueued},
             [this] { UpdatePCISetBuffer(); });
  if (const Slot* slot = SlotAt(PCISlots, index); slot && slot->IsOccupied()) OffPCIOutlines();
}

// ---- riser ----

// The riser's name is kept per table ("InstalledRiserName" + t); RestoreRiser still reads
// the one name that older saves kept for every table.
Case::PartGroup Case::RiserGroup() {
  return {std::span<Ref<Slot>>(&RiserSlot, 1), std::span<std::string>(&riserName, 1), "RiserInstall: ",
          kRiserName, false, true};
}

void Case::OnRiserOutline(const GameObject* templateObject, const std::string& key) {
  if (!RiserSlot || RiserSlot->IsOccupied() || !templateObject) return;
  riserPrefab = templateObject;
  riserName = key;
  LightGroup(RiserGroup(), templateObject);
}

void Case::ConectRiser() {
  const std::string key = riserName;
  InstallPart(RiserGroup(), 0, riserPrefab.Get(), key, kSlotIfUnqueued, false, [this](GameObject&) { LinkRiser(); });
}

// A riser holding a card keeps it: the card comes out through the board first.
void Case::DisconectRiser() {
  const GameObject* part = RiserSlot ? RiserSlot->ComponentObject.Get() : nullptr;
  const Riser* riser = part ? part->GetComponent<Riser>() : nullptr;
  Slot* card = riser ? riser->GPUSlot.Get() : nullptr;
  if (card && card->IsOccupied()) return;
  RemovePart(RiserGroup(), 0, kSlotIfUnqueued, [this, card] { UnlinkRiser(card); });
}

void Case::UnlinkRiser(const Slot* card) {
  MotherboardBase* board = MotherboardScript.Get();
  if (!board || !card) return;
  std::erase_if(board->GPUSlots, [card](const Ref<Slot>& slot) { return slot.Get() == card; });
  board->GPUName.resize(board->GPUSlots.size());
}

// ---- USB drives ----

Case::PartGroup Case::USBGroup() {
  usbName.assign(USBSlots.size(), std::string(kUSBDrive));
  return {USBSlots, usbName, "USBInstallInCase: ", {}, true, true};
}

// The front panel's ports belong to the panel fitted now; a case without one has none.
Case::PartGroup Case::FrontUSBGroup() {
  FrontPanel* panel = FittedFrontPanel();
  std::span<Ref<Slot>> ports = panel ? std::span<Ref<Slot>>(panel->USBSlots) : std::span<Ref<Slot>>();
  frontUSBName.assign(ports.size(), std::string(kUSBDrive));
  return {ports, frontUSBName, "USBInstallInFront: ", {}, true, true};
}

// A drive lights every free port of the computer, the case's and the front panel's together.
void Case::OnUSBOutline() {
  std::vector<Ref<Slot>> ports(USBSlots);
  const PartGroup front = FrontUSBGroup();
  ports.insert(ports.end(), front.slots.begin(), front.slots.end());
  LightGroup({ports, {}, {}, {}}, TemplateOf(std::string(kUSBDrive)));
}

void Case::ConectUSB(int index) {
  InstallPart(USBGroup(), index, TemplateOf(std::string(kUSBDrive)), std::string(kUSBDrive), kSlotIfUnqueued, true);
}

void Case::DisconectUSB(int index) { RemovePart(USBGroup(), index, kSlotIfUnqueued); }

void Case::OnFrontUSBOutline() { LightGroup(FrontUSBGroup(), TemplateOf(std::string(kUSBDrive))); }

void Case::ConectFrontUSB(int index) {
  InstallPart(FrontUSBGroup(), index, TemplateOf(std::string(kUSBDrive)), std::string(kUSBDrive), kQueueNothing,
              true);
}

void Case::DisconectFrontUSB(int index) { RemovePart(FrontUSBGroup(), index, kQueueNothing); }

}  // namespace kb
