/*
 * Walks a computer's slots to list its lit parts and fans, pairing each with the kind and index
 * that form its lighting keys. Key deletion runs over the same list, so a part's place is worked
 * out once, in LitPartsOf, for both uses. Slots that are empty or hold another sort of part add
 * nothing.
 */
#include "custom/LitParts.h"

#include <unordered_set>

#include "hardware/Case.h"
#include "hardware/records/CpuFan.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/FrontPanel.h"
#include "hardware/records/GPU.h"
#include "hardware/records/Ram.h"

namespace kb {

namespace {
template <class T>
T* PartIn(const Ref<Slot>& slot) {
  const GameObject* part = slot ? slot->ComponentObject.Get() : nullptr;
  return part ? part->GetComponent<T>() : nullptr;
}

// With a negative index each fan is numbered by its position in the list, so a cooler's third fan
// gets 2. Otherwise all the fans share the given index, as a graphics card's fans share the card's
// slot number.
void AddFans(std::vector<LitPlace>& places, const std::vector<Ref<Fan>>& fans, std::string_view kind, int index) {
  for (std::size_t k = 0; k < fans.size(); ++k)
    if (Fan* fan = fans[k].Get()) places.push_back({fan, fan, {kind, index < 0 ? static_cast<int>(k) : index}});
}

void AddBoard(std::vector<LitPlace>& places, MotherboardBase& board) {
  if (auto* air = PartIn<CpuFan>(board.CPUFanSlot)) {
    AddFans(places, air->Fans, led_slot::kCoolerFan, -1);
  } else if (auto* liquid = PartIn<CpuLiquid>(board.CPUFanSlot)) {
    // The liquid cooler is itself a lit part, through its pump, so it gets a place of its own
    // ahead of its fans. An air cooler adds its fans alone.
    places.push_back({liquid, nullptr, {}});
    AddFans(places, liquid->Fans, led_slot::kCoolerFan, -1);
  }
  places.push_back({&board, nullptr, {}});
  for (std::size_t s = 0; s < board.GPUSlots.size(); ++s)
    if (GPU* card = PartIn<GPU>(board.GPUSlots[s])) AddFans(places, card->Fans, led_slot::kGPUFan, static_cast<int>(s));
  for (std::size_t s = 0; s < board.RAMSlots.size(); ++s)
    if (Ram* module = PartIn<Ram>(board.RAMSlots[s])) places.push_back({module, nullptr, {{}, static_cast<int>(s)}});
  for (std::size_t s = 0; s < board.GPUSlots.size(); ++s)
    if (GPU* card = PartIn<GPU>(board.GPUSlots[s])) places.push_back({card, nullptr, {{}, static_cast<int>(s)}});
}
}  // namespace

std::vector<LitPlace> LitPartsOf(const Case& computer) {
  std::vector<LitPlace> places;
  // The const_cast only lends the case out as a LitPart; nothing is changed here.
  places.push_back({const_cast<Case*>(&computer), nullptr, {}});
  if (FrontPanel* front = PartIn<FrontPanel>(computer.FrontPanelSlot)) places.push_back({front, nullptr, {}});
  if (MotherboardBase* board = computer.MotherboardScript.Get()) AddBoard(places, *board);
  for (const auto& [slots, kind] : {std::pair{&computer.Fan120Slots, led_slot::kFan120},
                                    std::pair{&computer.Fan140Slots, led_slot::kFan140}})
    for (std::size_t s = 0; s < slots->size(); ++s)
      if (Fan* fan = PartIn<Fan>((*slots)[s])) places.push_back({fan, fan, {kind, static_cast<int>(s)}});
  // Every power supply carries its fan on its root.
  if (Fan* fan = PartIn<Fan>(computer.PSUSlot)) places.push_back({fan, fan, {led_slot::kPSUFan, 0}});
  return places;
}

void DeleteLighting(PreferenceStore& prefs, int tableIndex, const Case& computer, const GameObject* leaving) {
  const int indexCount = LedKeys::RoomIndexCount();
  std::vector<std::string> doomed;
  std::unordered_set<std::string> kept;
  for (const LitPlace& place : LitPartsOf(computer)) {
    const std::vector<LedPart>& groups = place.part->LedGroups();
    const auto* component = dynamic_cast<const Component*>(place.part);
    const GameObject* owner = component ? component->Owner() : nullptr;
    // Without a leaving object every part goes. With one, a part whose owner cannot be found
    // counts as staying, so its keys are kept.
    const bool goes = !leaving || (owner && (owner == leaving || owner->IsChildOf(leaving)));
    for (std::size_t g = 0; g < groups.size(); ++g)
      for (std::string& key : LedKeys(tableIndex, place.slot, groups[g].SaveKey, indexCount).AllKeys(g == 0)) {
        if (goes) doomed.push_back(std::move(key));
        else kept.insert(std::move(key));
      }
  }
  // Deletion waits until the whole list is read, because a staying part listed later may share a
  // key with a leaving one, as two fans of one graphics card can.
  for (const std::string& key : doomed)
    if (!kept.contains(key)) prefs.DeleteKey(key);
}

}  // namespace kb
