#pragma once
// A DIMM2 expansion card, which adds M.2 drive slots to the board. While the card is fitted
// its slots are appended to the board's M2Slots, and the taps on them go to the board with
// the board's index.

#include <vector>

#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"
#include "hardware/records/MeasuredPart.h"

namespace kb {

class DIMM final : public MeasuredPart {
  KB_COMPONENT(DIMM)
 public:
  std::vector<Ref<Slot>> M2Slots;

  // Run time: set when the card is fitted or restored.
  Ref<MotherboardBase> MotherboardScript;

  // The board's index of this card's slot M2Slots[localSlotIndex]; -1, with a log line, when
  // the board does not list it.
  int GetM2SlotID(int localSlotIndex) const;
  void ConectM2(int localSlotIndex);
  void DisconectM2(int localSlotIndex);
  // True when no slot of the card holds a drive. Otherwise lights the remove highlight of the
  // first drive, so the player sees what has to come out first.
  bool DIIMIsEmpty();

  void Fields(FieldVisitor& v) override;
};

}  // namespace kb
