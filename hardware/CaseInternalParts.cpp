// The parts that mount in the case itself: the motherboard, the power supply, SSDs, hard
// disks and case fans (whose install runs the fit test), with their highlight operations.

#include <algorithm>

#include "engine/log/Log.h"
#include "hardware/Case.h"

namespace kb {

// ---- motherboard ----

void Case::OnMotherboardOutline(const GameObject* templateObject, const std::string& key) {
  const MotherboardBase* board = templateObject ? templateObject->GetComponent<MotherboardBase>() : nullptr;
  if (!board) {
    Log::Warning("Case " + Owner()->Path() + ": " + key + " is no motherboard");
    return;
  }
  const bool sizeFits = SupportMotherboardSizes.empty() ||
                        std::find(SupportMotherboardSizes.begin(), SupportMotherboardSizes.end(),
                                  board->BoardSize) != SupportMotherboardSizes.end();
  if (!sizeFits || !LightGroup(MotherboardGroup(), templateObject)) return;
  Queue(MotherboardGroup().slots, 0, kSlotAlways, false);
  motherboardSaveKey = key;
  motherboardPrefab = templateObject;
}

// The queue entry came with the highlight, so the tap itself queues nothing.
void Case::ConectMotherboard() {
  InstallPart(MotherboardGroup(), 0, motherboardPrefab.Get(), motherboardSaveKey, kQueueNothing, true,
              [this](GameObject&) {
                LinkMotherboard();
                LinkRiser();
              });
}

// A board still carrying parts would take them along unrefunded, and their keys would come
// back in the next board; the remove mode offers only an empty board, and so does this.
void Case::DisconectMotherboard() {
  if (MotherboardBase* board = MotherboardScript.Get(); board && !board->MotherboardIsEmpty()) {
    Log::Warning("Case " + Owner()->Path() + ": the motherboard still carries parts");
    return;
  }
  RemovePart(MotherboardGroup(), 0, kSlotIfUnqueued, [this] {
    if (MotherboardBase* board = MotherboardScript.Get()) board->ForgetSoldParts();
    MotherboardScript = nullptr;
  });
}

// ---- power supply and drives ----

void Case::OnPSUOutline(const GameObject* templateObject, const std::string& key) {
  if (!LightGroup(PSUGroup(), templateObject)) return;
  psuPrefab = templateObject;
  psuName = key;
}

void Case::ConectPSU() { InstallPart(PSUGroup(), 0, psuPrefab.Get(), psuName, kSlotIfUnqueued, true); }

void Case::DisconectPSU() { RemovePart(PSUGroup(), 0, kSlotIfUnqueued); }

void Case::OnSSDOutline(const GameObject* templateObject, const std::string& key) {
  if (!LightGroup(SSDGroup(), templateObject)) return;
  ssdPrefab = templateObject;
  SecondssdName = key;
}

void Case::ConectSSD(int index) {
  InstallPart(SSDGroup(), index, ssdPrefab.Get(), SecondssdName,
              {QueueScope::EmptySlots, QueueWhen::GroupUnqueued}, true);
}

void Case::DisconectSSD(int index) {
  RemovePart(SSDGroup(), index, {QueueScope::FilledSlots, QueueWhen::GroupUnqueued});
}

void Case::OnHDDOutline(const GameObject* templateObject, const std::string& key) {
  if (!LightGroup(HDDGroup(), templateObject)) return;
  hddPrefab = templateObject;
  SecondhddName = key;
}

// A hard disk sits where its template places it, with no slot animation.
void Case::ConectHDD(int index) {
  InstallPart(HDDGroup(), index, hddPrefab.Get(), SecondhddName,
              {QueueScope::EmptySlots, QueueWhen::SlotUnqueued}, false);
}

void Case::DisconectHDD(int index) {
  RemovePart(HDDGroup(), index, {QueueScope::Slot, QueueWhen::GroupUnqueued});
}

// ---- case fans ----

void Case::OnFan120Outline(const GameObject* templateObject, const std::string& key) {
  if (!LightGroup(Fans(FanSize::Size120).group, templateObject)) return;
  FAN120Prefab = templateObject;
  SecondFanName = key;
}

void Case::OnFan140Outline(const GameObject* templateObject, const std::string& key) {
  if (!LightGroup(Fans(FanSize::Size140).group, templateObject)) return;
  FAN140Prefab = templateObject;
  SecondFanName = key;
}

void Case::ConectFan120(int index) { StartFanFitTest(FanSize::Size120, index); }

void Case::ConectFan140(int index) { StartFanFitTest(FanSize::Size140, index); }

void Case::DisconectFan120(int index) {
  RemovePart(Fans(FanSize::Size120).group, index,
             {QueueScope::FilledSlots, QueueWhen::GroupUnqueuedNotPending});
}

void Case::DisconectFan140(int index) {
  RemovePart(Fans(FanSize::Size140).group, index,
             {QueueScope::FilledSlots, QueueWhen::GroupUnqueuedNotPending});
}

}  // namespace kb
