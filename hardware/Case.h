#pragma once
// The controller of one computer case on a workbench table, on a display shelf or in the
// main menu. It owns the case's slots, fits every saved part again when it starts, keeps
// its table index, and carries the install and remove operations of the parts that mount in
// the case. Every install follows one pattern: a highlight operation lights the suitable
// slots, a tap on one queues it with the table's requirement tracking, the blocking covers
// light if there are any, otherwise the part is attached, stock and keys follow, and a
// pending chain resumes or the mode is left through Back.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Inventory.h"
#include "custom/CustomLinks.h"
#include "custom/LedPart.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "hardware/CaseBase.h"
#include "hardware/HardwareTypes.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"
#include "hardware/records/Fan.h"
#include "hardware/records/FrontPanel.h"
#include "workshop/TableBase.h"

namespace kb {

class CpuLiquid;
class Glass;

class Case final : public CaseBase, public LitPart {
  KB_COMPONENT(Case)
 public:
  std::vector<Ref<PaintableBase>> PaintParts;
  std::vector<LedPart> LedParts;
  std::vector<MotherboardSize> SupportMotherboardSizes;  // empty: every size fits
  float MaxGpuLenght = 0;                                // mm, descriptive
  float MaxCpuFanSize = 0;                               // descriptive
  Ref<GameObject> Static;                                // the body that paint mode recolours

  // Array positions are the slot indexes of the keys.
  Ref<Slot> GlassSlot;
  Ref<Slot> FrontPanelSlot;
  Ref<Slot> SidePanelSlot;
  Ref<Slot> PSUShellSlot;  // may be absent
  std::vector<Ref<Slot>> PCISlots;
  Ref<Slot> MotherboardSlot;
  Ref<Slot> PSUSlot;
  std::vector<Ref<Slot>> SSDSlots;
  std::vector<Ref<Slot>> HDDSlots;
  std::vector<Ref<Slot>> USBSlots;

  // This case model's own covers.
  Ref<GameObject> GlassPrefab;
  Ref<GameObject> FrontPanelPrefab;
  Ref<GameObject> SidePanelPrefab;
  Ref<GameObject> PSUShellPrefab;
  Ref<GameObject> PCIPrefab;

  bool needTurnComputerInAwake = false;  // the menu's showcase spins and glows at once

  // Run time.
  std::vector<bool> pciSetList;  // a cover can be set at that PCI position
  std::vector<std::string> pciName;
  std::vector<std::string> usbName;
  std::vector<std::string> frontUSBName;
  // The choice waiting for a tap, and the keys of what is fitted.
  Ref<GameObject> motherboardPrefab;
  std::string motherboardSaveKey;
  Ref<GameObject> riserPrefab;
  std::string riserName;
  Ref<GameObject> ssdPrefab;
  std::string SecondssdName;
  Ref<GameObject> hddPrefab;
  std::string SecondhddName;
  Ref<GameObject> psuPrefab;
  std::string psuName;
  Ref<GameObject> FAN120Prefab;
  Ref<GameObject> FAN140Prefab;
  std::string SecondFanName;
  int FanIndex = 0;  // the mount of the running fan fit test
  std::vector<std::string> ssdName;
  std::vector<std::string> hddName;
  std::vector<std::string> Fan120Name;
  std::vector<std::string> Fan140Name;
  // The trial copy of a running fan fit test; a tap on a mount of that size waits for it.
  Ref<Fan> Fan120Component;
  Ref<Fan> Fan140Component;
  Ref<FrontPanel> FrontPanelScript;  // the fitted front panel
  // The cover items' keys: the case's item key and the cover's word.
  std::string glassName;
  std::string frontPanelName;
  std::string sidePanelName;
  std::string psuShellName;
  bool RadiatorRadyForDestroy = false;  // the radiator was tapped for removal; the pump is next

  // Index, restore and links.
  void UpdateTableID() override;
  void CheckToSpawnCaseElements() override;
  void UpdateSlotsIndificators() override;

  // Power, the as-sold check, the case view and highlights.
  void SetCaseActivity(bool value) override;
  bool CanOnCase() override;
  bool CheckToModifyCase() override;
  void ClickToCase(bool value) { ClickToCase(value, true); }
  void ClickToCase(bool value, bool needDelayColider) override;
  void OffAllCaseOutline() override;
  void PaintCase();
  std::vector<LedPart>& LedGroups() override { return LedParts; }

  // Leaves the install or remove mode when the group is complete. An install also leaves
  // when the item ran out, as there is nothing left to fit.
  bool Back(Slot& slot, const std::string& name, bool ForInstall);
  bool Back(std::span<const Ref<Slot>> slots, const std::string& name, bool ForInstall);
  bool CheckForComplite(std::span<const Ref<Slot>> slots, bool ForInstall);
  bool CheckForHeaveInInventory(const std::string& name) const;

  // Internal parts: highlight operations (from the inventory), then taps on lit slots.
  void OnMotherboardOutline(const GameObject* templateObject, const std::string& key) override;
  void OnPSUOutline(const GameObject* templateObject, const std::string& key) override;
  void OnSSDOutline(const GameObject* templateObject, const std::string& key) override;
  void OnHDDOutline(const GameObject* templateObject, const std::string& key) override;
  void OnFan120Outline(const GameObject* templateObject, const std::string& key) override;
  void OnFan140Outline(const GameObject* templateObject, const std::string& key) override;
  void OnLiquidRadiatorOutline(kb::RadiatorSize size);
  void ConectMotherboard();
  void DisconectMotherboard();
  void ConectPSU();
  void DisconectPSU();
  void ConectSSD(int index);
  void DisconectSSD(int index);
  void ConectHDD(int index);
  void DisconectHDD(int index);
  void ConectFan120(int index);
  void DisconectFan120(int index);
  void ConectFan140(int index);
  void DisconectFan140(int index);
  void ConnectLiquidRadiator240(int index);
  void DisconectLiquidRadiator240(int index);
  void ConnectLiquidRadiator360(int index);
  void DisconectLiquidRadiator360(int index);
  // A liquid cooler's keys go when its pump and radiator are out, whichever came last.
  void SaveCoolerRemoved(const std::string& key);

  // Covers: highlight operations (from the inventory), then taps on lit slots. The glass is
  // tried first, then screwed on (or off) before it counts as fitted (or removed).
  void OnGlassOutline(const GameObject* templateObject) override;
  void OnFrontPanelOutline(const GameObject* templateObject) override;
  void OnSidePanelOutline(const GameObject* templateObject) override;
  void OnPSUShellOutline(const GameObject* templateObject) override;
  void ConectGlass();
  void ContuneConectGlass();
  void DisconectGlass();
  void ContuneDisconectGlass();
  void ConectFrontPanel();
  void DisconectFrontPanel();
  void ConectSidePanel();
  void DisconectSidePanel();
  void ConectPSUShell();
  void DisconectPSUShell();
  // Slot covers fit only where no cover is and no graphics card stands; true when any does.
  bool UpdatePCISetBuffer();
  void OnPCIOutline(const GameObject* templateObject) override;
  void ConectPCI(int index);
  void DisconectPCI(int index);

  // A riser carries a graphics card out of the board's own slots; it holds the board's last
  // graphics slot while fitted.
  void OnRiserOutline(const GameObject* templateObject, const std::string& key) override;
  void ConectRiser();
  void DisconectRiser();

  // USB drives go in one at a time into the case's ports and the front panel's.
  void OnUSBOutline() override;
  void ConectUSB(int index);
  void DisconectUSB(int index);
  void OnFrontUSBOutline();
  void ConectFrontUSB(int index);
  void DisconectFrontUSB(int index);

  // CaseBase.
  Slot* RequirementSlot(SlotType kind) override;
  bool HasMotherboard() const override { return static_cast<bool>(MotherboardScript); }
  void OffAllMotherboardOutline() override;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnPhysicsStep() override { LedStep(); }

 private:
  // One kind of part the case holds: its slots, the item key of each slot's part, and the
  // words of its install keys (with the slot index first where the group has several).
  struct PartGroup {
    std::span<Ref<Slot>> slots;
    std::span<std::string> names;
    std::string_view installWord;  // "SSDInstall: "
    std::string_view nameWord;     // "InstalledSSDName"; none for a cover, whose item is the case's
    bool indexed = true;
    bool oneByOne = false;  // each part fitted or removed leaves the mode
  };
  // Which slots an operation queues with the table, and when.
  enum class QueueScope { Slot, EmptySlots, FilledSlots };
  enum class QueueWhen { Never, Always, SlotUnqueued, GroupUnqueued, GroupUnqueuedNotPending };
  struct QueueRule {
    QueueScope scope;
    QueueWhen when;
  };
  static constexpr QueueRule kQueueNothing{QueueScope::Slot, QueueWhen::Never};
  static constexpr QueueRule kSlotAlways{QueueScope::Slot, QueueWhen::Always};
  static constexpr QueueRule kSlotIfUnqueued{QueueScope::Slot, QueueWhen::SlotUnqueued};
  // What one operation queued. Every exit but a wait on blockers takes it out again, so no
  // stale entry relights when some later chain completes.
  struct QueueTicket {
    Ref<TableBase> table;
    std::vector<Ref<Slot>> slots;
    bool removal = false;
  };
  // A fan size's mounts, keys, trial copy, template and radiator blocking list.
  struct FanMounts {
    PartGroup group;
    Ref<Fan>* trial;
    Ref<GameObject>* templateObject;
    std::vector<Ref<Slot>> Slot::*blockList;
  };

  enum class Cover { Glass, FrontPanel, SidePanel, PSUShell };
  // A cover of this case model: its slot and keys, and the case's own template of it.
  struct CoverParts {
    PartGroup group;
    const GameObject* templateObject;
  };

  PartGroup MotherboardGroup();
  PartGroup PSUGroup();
  PartGroup SSDGroup();
  PartGroup HDDGroup();
  FanMounts Fans(FanSize size);
  std::vector<Ref<Slot>>& RadiatorGroup(kb::RadiatorSize size);
  CoverParts Covers(Cover kind);
  PartGroup PCIGroup();
  PartGroup RiserGroup();
  void UnlinkRiser(const Slot* card);
  PartGroup USBGroup();
  PartGroup FrontUSBGroup();
  static constexpr std::string_view kUSBDrive = "USBDrive";
  static constexpr std::string_view kRiserName = "InstalledRiserName";

  // Links to the table, inventory and store.
  TableBase* Table() const { return TableScript.Get(); }
  Inventory* Stock() const;
  PreferenceStore& Prefs() const;
  bool Saving() const;
  const GameObject* TemplateOf(const std::string& itemKey) const;
  void ShowPage(bool value, const char* page, bool fullAnimation) const;
  // The inventory closes and the screen turns from the case actions to tapping lit slots.
  void SwitchToSlotTaps() const;
  void OrbitControlOn() const;

  // Restore.
  void RestoreCover(Slot* slot, const GameObject* templateObject, std::string_view installWord);
  void RestorePCICovers();
  GameObject* RestorePart(Slot* slot, const std::string& installKey, const std::string& nameKey,
                          std::string& name);
  void RestoreGroup(const PartGroup& group, bool fans = false);
  void RestoreRiser();
  void RestoreUSBDrives();
  void RestoreDrives(const PartGroup& group);
  void LinkFan(GameObject& part, const std::string& key);
  void LinkMotherboard();
  void LinkCovers();
  // The paint and stickers of the case and its fitted covers take the case's index.
  void LinkCustomisation();
  // A cover just fitted shows its unpainted colours and keeps its stickers under this index.
  void LinkFittedCover(Slot& slot);
  void LinkFrontPanel(GameObject& part);
  // The front panel in its slot now, linked or not yet.
  FrontPanel* FittedFrontPanel() const;
  void LinkRiser();

  // The shared install and removal pattern.
  std::string InstallKey(const PartGroup& group, int index) const;
  std::string NameKey(const PartGroup& group, int index) const;
  static Slot* SlotAt(std::span<Ref<Slot>> slots, int index);
  bool ToFill(const Ref<Slot>& slot) const;
  static std::span<const Ref<Slot>> LeaveGroup(const PartGroup& group, int index);
  QueueTicket Queue(std::span<Ref<Slot>> slots, int index, QueueRule rule, bool removal);
  void Unqueue(const QueueTicket& ticket, Slot& slot) const;
  void UnqueueUnlessChained(const QueueTicket& ticket, Slot& slot) const;
  void SaveInstalled(const PartGroup& group, int index, const std::string& key);
  void SaveRemoved(const PartGroup& group, int index);
  void ChangeStock(const std::string& itemKey, int delta);
  void ContinueOrBack(Slot& slot, std::span<const Ref<Slot>> group, const std::string& name, bool ForInstall,
                      bool wasBlocker = false);
  bool LightGroup(const PartGroup& group, const GameObject* templateObject);
  void InstallPart(const PartGroup& group, int index, const GameObject* templateObject,
                   const std::string& key, QueueRule rule, bool animate,
                   const std::function<void(GameObject&)>& attached = {});
  void FinishInstall(const PartGroup& group, int index, const std::string& key, const QueueTicket& ticket);
  void RemovePart(const PartGroup& group, int index, QueueRule rule,
                  const std::function<void()>& detached = {});

  // Fit tests and the two-tap radiator removal. A trial copy's probe is read after this
  // many frame ends, once its contacts have been reported.
  static constexpr int kFitTestFrames = 4;
  void StartFanFitTest(FanSize size, int index);
  Sequence FanFitTest(FanSize size, int index, QueueTicket ticket, bool ok);
  bool FanMountCovered(const FanMounts& mounts, Slot& mount);
  void EndFanTrials();
  CpuLiquid* FittedLiquidCooler() const;
  void ConnectLiquidRadiator(kb::RadiatorSize size, int index, QueueRule rule);
  Sequence RadiatorFitTest(kb::RadiatorSize size, int index, QueueTicket ticket, bool ok);
  bool RadiatorMountBlocked(Slot& mount);
  void SaveCoolerInstalled(const std::string& key, int radiatorIndex);
  void DisconectLiquidRadiator(kb::RadiatorSize size, int index, QueueRule rule);
  void RemoveLiquidCooler(Slot& mount, const QueueTicket& ticket);
  bool BlockedByCollision(StayColidersCheck* probe);
  void AddBlocker(Slot& slot) const;

  // Covers.
  bool LightCover(Cover kind, const GameObject* templateObject);
  void InstallCover(Cover kind, QueueRule rule, const std::function<void(GameObject&)>& attached = {});
  void RemoveCover(Cover kind, QueueRule rule, const std::function<void()>& detached = {});
  bool KeepsStickers(Ref<Slot>& slot);
  bool KeepsFrontDrives();
  void OffPCIOutlines();
  Sequence GlassFitTest(Ref<GameObject> trial, QueueTicket ticket);
  void LinkGlass(GameObject& part);
  Glass* ScrewedByHand(GameObject& part) const;

  // Power and the view.
  bool CoversAsSold();
  bool OrbitOfAnotherTableActive() const;
  static void SetMonitorTaps(TableBase& table, bool caseView);
  Sequence ShowColiderLater();
  static bool HoldsStickers(const Slot* slot);
  static void OffStickerOutlines(const Slot* slot);
};

}  // namespace kb
