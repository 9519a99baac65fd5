#pragma once
// The controller of one motherboard fitted in a case. It owns the board's slots, fits the
// board's saved parts again when it starts, answers whether the board may come out and
// whether the computer may start, and carries the install and remove operations of the
// board's parts: the processor under its socket lever, the paste, the air or liquid cooler,
// memory under its clips, graphics cards (a riser's slot included), M.2 drives under their
// shields, the DIMM2 card with its own M.2 slots, and the board's USB ports. They follow the
// case's install pattern: a highlight operation lights the slots, a tap queues with the
// table's requirement tracking, blockers light, the part goes in, stock and keys follow, and
// a pending chain resumes or the case's Back leaves the mode.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sequence/Sequence.h"
#include "hardware/HardwareTypes.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"

namespace kb {

class AnimationPlayer;
class Cpu;
class CpuFan;
class DIMM;
class StayColidersCheck;

class Motherboard final : public MotherboardBase {
  KB_COMPONENT(Motherboard)
 public:
  SoketType BoardSoketType = SoketType::AM3;
  Ref<Slot> CPUSlot;
  std::vector<Ref<Slot>> DIMM2Slots;  // entries may be empty
  std::vector<Ref<Slot>> USBSlots;
  Ref<GameObject> M2ShieldPrefab;  // the board's own M.2 shield
  Ref<GameObject> DIMM2Prefab;     // the DIMM2 card this board accepts; may be absent
  std::string CompanyLogo;         // picture shown while the computer boots
  // The socket lever's open pose, turned from its rest pose about each pivot, and the
  // physics steps the turn takes; used where the board has no "Open <socket>" clip.
  Vector3 LeverOpenAngles{0, 0, -110};
  Vector3 LeverSecondOpenAngles{0, 0, 120};
  int LeverSteps = 20;

  // Run time.
  Ref<AnimationPlayer> AnimationComponent;
  std::string CPUName;
  Ref<GameObject> CPUPrefab;
  Ref<GameObject> CPUFanPrefab;
  bool isAirCooler = false;
  Ref<CpuFan> CpuFanComponent;
  bool SocketHandlerIsUp = false;  // the lever is open
  bool WaitToRemoveCPU = false;    // the lever opens for a removal, not an install
  std::string SecondGPUName = "NOTHING";
  Ref<GameObject> GPUPrefab;
  int GPUPortIndex = 0;
  std::vector<std::string> RAMName;
  std::string SecondRAMName;
  Ref<GameObject> RAMPrefab;
  int RAMPortIndex = 0;
  std::vector<std::string> M2Name;
  std::string SecondM2Name;
  Ref<GameObject> M2Prefab;
  std::string DIMM2Name;

  // Restore, and the checks of removal and power-on.
  void CheckToSpawnMotherboardElements();
  bool MotherboardIsEmpty() override;
  bool CanOnMotherboard() override;
  void OffAllMotherboardOutline() override;
  void ForgetSoldParts() override;
  void CloseLeverForRemoveMode() override;

  // Processor and socket lever.
  void OnCPUOutline(const GameObject* templateObject, const std::string& key) override;
  void ClickToHander();
  void UpdateSocketHandlerStatus();
  void SetHanderOutline();
  void ConectCPU();
  void DisconectCPU();

  // Thermal paste.
  void OnTermalPasteOutline() override;
  void ConectTermalPaste() override;
  void SetTermalPasteVisible(bool value) override;

  // Cooler: an air cooler, or a liquid cooler's pump whose radiator goes into the case.
  void OnCPUFanOutline(const GameObject* templateObject, const std::string& key) override;
  void OnCPULiquidOutline(const GameObject* templateObject, const std::string& key) override;
  void ConectCPUFan();
  void DisconectCPUFan();

  // Memory: a fit test, then the clips are closed by hand.
  void OnRAMOutline(const GameObject* templateObject, const std::string& key) override;
  void ConectRAM(int index);
  void SetRamClips(int index);
  void DisconectRAM(int index);
  static void clipsRotate(GameObject& clip, bool closed, float direction);

  // Graphics cards; the riser's slot is the last graphics slot while it is fitted.
  void OnGPUOutline(const GameObject* templateObject, const std::string& key) override;
  void TryConectGPU(int index) override;
  void DisconectGPU(int index) override;

  // M.2 drives and the board's own shields over them.
  void OnM2Outline(const GameObject* templateObject, const std::string& key) override;
  void ConectM2(int index) override;
  void DisconectM2(int index) override;
  void OnM2ShieldOutline(const GameObject* templateObject) override;
  void ConectM2Shield(int index);
  void DisconectM2Shield(int index);

  // The DIMM2 card and the board's USB ports.
  void OnDIMM2Outline(const GameObject* templateObject, const std::string& key) override;
  void ConectDIMM2(int index);
  void DisconectDIMM2(int index);
  void OnUSBOutline() override;
  void ConectUSB(int index);
  void DisconectUSB(int index);

  void Fields(FieldVisitor& v) override;

 protected:
  void OnPhysicsStep() override { LedStep(); }
  void OnStart() override;

 private:
  static constexpr int kFitTestFrames = 3;  // frame ends before a trial copy's probe is read
  static constexpr int kClipStage = 99;     // SetRamClips: light the clips of the tried slot
  static constexpr std::string_view kUSBDrive = "USBDrive";

  // Links to the case, table, stock and store.
  Case* Computer() const;
  TableBase* Table() const;
  Inventory* Stock() const;
  PreferenceStore& Prefs() const;
  bool Saving() const;
  const GameObject* TemplateOf(const std::string& itemKey) const;
  std::string BoardKey() const;  // the board item's key, as the case saved it
  std::string Key(std::string_view word) const;
  std::string Key(int index, std::string_view word) const;
  Cpu* FittedCpu() const;

  // The steps every operation shares.
  void BeginSlotTaps(bool fullAnimation = true);
  void ShowPage(bool value, const char* page, bool fullAnimation) const;
  bool QueueIfUnqueued(Slot& slot, bool removal);
  void QueueGroup(const std::vector<Ref<Slot>>& slots, bool occupied, bool removal);
  void Unqueue(Slot& slot, bool removal);
  void UnqueueGroup(const std::vector<Ref<Slot>>& slots, bool removal);
  bool RequirementsMet(Slot& slot);
  bool InStockOrLeave(Slot& slot, std::span<const Ref<Slot>> group, const std::string& key);
  void ContinueOrBack(Slot& slot, std::span<const Ref<Slot>> group, const std::string& name, bool ForInstall,
                      bool wasBlocker = false);
  bool Detach(Slot& slot, bool animate = true);
  // Runs a removal's writes with the deletion of the leaving part's lighting keys as one change.
  void SaveRemoval(const Slot& slot, const std::function<void()>& writes);
  void LeaveMode();
  void SetInstalled(std::string_view installWord, int index, bool indexed, int value);
  void ChangeStock(const std::string& itemKey, int delta);
  bool BlockedByCollision(StayColidersCheck* probe, bool listBlocker);
  void AddBlocker(Slot& slot);
  static Slot* At(const std::vector<Ref<Slot>>& slots, int index);
  static void SetHighlight(GameObject* highlight, bool value, bool install);

  // Restore.
  GameObject* RestorePart(Slot* slot, const std::string& installKey, const std::string& nameKey,
                          std::string& name, int absent = 0);
  void RestoreProcessor();
  void RestoreCooler();
  void RestoreRadiator(CpuLiquid& cooler);
  void RestoreCards(const std::vector<Ref<Slot>>& slots, std::vector<std::string>& names,
                    std::string_view installWord, std::string_view nameWord);
  void RestoreDIMM2();
  void RestoreM2();
  void RestoreUSB();
  void LinkPart(GameObject& part, const std::string& key);

  // Processor and lever.
  void ShowLever(bool value);
  void TurnLever(bool open);
  Sequence LeverMove(bool open);

  // Cooler.
  bool CoolerFitsSocket(const std::vector<SoketType>& supported) const;
  bool LightCooler(const GameObject* templateObject, const std::string& key, bool queue);
  Sequence TryConectCPUFan();
  void EndCoolerTrial();
  void FinishAirCooler();
  void FinishLiquidPump(CpuLiquid& cooler);
  void RemoveLiquidPump(CpuLiquid& cooler);

  // Memory and graphics.
  Sequence TryConectRAM(int index);
  void ShowClips(Slot& slot);
  static float ClipDirection(int clip) { return clip == 0 ? 90.0f : -90.0f; }
  static void SetClips(Slot& slot, bool closed);
  Sequence TryConectGPUCorutine(int index, bool ok);
  bool CoversBehindCard(int reference, int slotsNeed);
  bool AnyPCIQueued() const;

  // M.2, shields and DIMM2.
  Slot* ShieldOf(int m2Index) const;
  void SetShieldKeys(const Slot& shield, int value);
  void MoveShield(int m2Index, bool fit);
  int BoardM2Count() const { return boardM2Count_; }
  int CardM2Count() const;
  void AppendCardSlots(int position, DIMM& card);
  void DropCardSlots(const DIMM& card);
  std::string DIMM2Key() const;

  int boardM2Count_ = 0;  // the board's own M.2 slots, before any card's
};

}  // namespace kb
