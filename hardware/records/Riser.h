#pragma once
// A graphics riser. While it is fitted its GPUSlot is the board's last graphics slot, so the
// taps on that slot go to the board's last graphics index.

#include "engine/scene/Component.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"

namespace kb {

class Riser final : public Component {
  KB_COMPONENT(Riser)
 public:
  Ref<Slot> GPUSlot;

  // Run time.
  Ref<MotherboardBase> MotherboardScript;

  void Install();
  void Remove();

  void Fields(FieldVisitor& v) override {
    v.Field("GPUSlot", GPUSlot);
    v.Method("Install", this, &Riser::Install);
    v.Method("Remove", this, &Riser::Remove);
  }

 private:
  // The board's last graphics index; -1, with a log line, when there is no board or slot.
  int LastGPUSlot(const char* action) const;
};

}  // namespace kb
