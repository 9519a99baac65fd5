#pragma once
// What the parts on a board call back into: the paste on the processor, the M.2 slots of a
// DIMM2 card and a riser's graphics slot. The motherboard controller implements it.

#include <vector>

#include "engine/scene/Component.h"

namespace kb {

class Slot;

class MotherboardBase : public Component {
 public:
  // A fitted DIMM2 card's slots follow the board's own; while a riser is fitted its slot is
  // the last graphics slot.
  std::vector<Ref<Slot>> M2Slots;
  std::vector<Ref<Slot>> GPUSlots;

  virtual void ConectTermalPaste() = 0;
  virtual void ConectM2(int index) = 0;
  virtual void DisconectM2(int index) = 0;
  virtual void TryConectGPU(int index) = 0;
  virtual void DisconectGPU(int index) = 0;
};

}  // namespace kb
