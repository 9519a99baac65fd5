/*
 * Turns a tap on one of the card's drive slots into a call on the motherboard, using the board's
 * own slot index. GetM2SlotID does the translation for both connecting and disconnecting, and its
 * -1 stops either call.
 */
#include "hardware/records/DIMM.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(DIMM);

void DIMM::Fields(FieldVisitor& v) {
  v.Field("M2Slots", M2Slots);
  MeasuredFields(v);
  v.Method("ConectM2", this, &DIMM::ConectM2);
  v.Method("DisconectM2", this, &DIMM::DisconectM2);
  v.Method("DIIMIsEmpty", this, &DIMM::DIIMIsEmpty);
}

int DIMM::GetM2SlotID(int localSlotIndex) const {
  const std::string what = "DIMM " + Owner()->Path() + ": M.2 slot " + std::to_string(localSlotIndex);
  if (localSlotIndex < 0 || localSlotIndex >= static_cast<int>(M2Slots.size()) || !M2Slots[localSlotIndex]) {
    Log::Warning(what + " does not exist on the card");
    return -1;
  }
  const MotherboardBase* board = MotherboardScript.Get();
  if (!board) {
    Log::Warning(what + ": the card is on no motherboard");
    return -1;
  }
  const auto& boardSlots = board->M2Slots;
  // Matches the slot itself, not its position: if the board lists two slots of its own and then
  // this card's two, local slot 1 gives 3.
  const auto found = std::find(boardSlots.begin(), boardSlots.end(), M2Slots[localSlotIndex]);
  if (found == boardSlots.end()) {
    // Answering with the board's first slot would act on a drive the player never tapped.
    Log::Warning(what + " is not among the motherboard's M.2 slots");
    return -1;
  }
  return static_cast<int>(found - boardSlots.begin());
}

void DIMM::ConectM2(int localSlotIndex) {
  // An index of 0 or more also proves that the board was found, so MotherboardScript needs no
  // second check.
  if (const int id = GetM2SlotID(localSlotIndex); id >= 0) MotherboardScript->ConectM2(id);
}

void DIMM::DisconectM2(int localSlotIndex) {
  if (const int id = GetM2SlotID(localSlotIndex); id >= 0) MotherboardScript->DisconectM2(id);
}

bool DIMM::DIIMIsEmpty() {
  // Missing slots count as empty, and the search stops at the first drive, so only one highlight
  // is lit.
  for (const Ref<Slot>& slot : M2Slots) {
    if (slot && slot->IsOccupied()) {
      slot->SetRemoveOutline(true);
      return false;
    }
  }
  return true;
}

}  // namespace kb
