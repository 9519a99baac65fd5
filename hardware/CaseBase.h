#pragma once
// What the workbench's requirement tracking needs of the case on a table; the case
// controller implements it.

#include "engine/scene/Component.h"
#include "hardware/SlotType.h"

namespace kb {

class Slot;

class CaseBase : public Component {
 public:
  // The slot a requirement of this kind means: the case's glass, side panel, front panel
  // or shroud slot, or the cooler slot of its board. Null for other kinds, or when the case
  // (or its board) has no such slot.
  virtual Slot* RequirementSlot(SlotType kind) = 0;
  virtual void OffAllCaseOutline() = 0;
  virtual bool HasMotherboard() const = 0;
  virtual void OffAllMotherboardOutline() = 0;
};

}  // namespace kb
