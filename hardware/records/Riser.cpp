/*
 * Turns a riser's install and remove taps into calls on the motherboard's last graphics slot. The
 * index is worked out afresh at each tap, so it follows changes in GPUSlots.
 */
#include "hardware/records/Riser.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(Riser);

int Riser::LastGPUSlot(const char* action) const {
  const MotherboardBase* board = MotherboardScript.Get();
  if (!board || board->GPUSlots.empty()) {
    Log::Warning("Riser " + Owner()->Path() + ": " + action + " without " +
                 (board ? "graphics slots on the motherboard" : "a motherboard"));
    return -1;
  }
  return static_cast<int>(board->GPUSlots.size()) - 1;
}

void Riser::Install() {
  // An index of zero or more also proves that MotherboardScript is set. With three graphics slots
  // the index is 2.
  if (const int last = LastGPUSlot("Install"); last >= 0) MotherboardScript->TryConectGPU(last);
}

void Riser::Remove() {
  if (const int last = LastGPUSlot("Remove"); last >= 0) MotherboardScript->DisconectGPU(last);
}

}  // namespace kb
