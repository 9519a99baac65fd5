#pragma once
// The front panel's controller: its USB ports, the colour the descriptions show and the case
// it sits in, which fits and takes the drives in its ports.

#include <vector>

#include "core/ItemTypes.h"
#include "custom/CustomLinks.h"
#include "custom/LedPart.h"
#include "engine/scene/Component.h"
#include "hardware/Slot.h"

namespace kb {

class Case;

class FrontPanel final : public Component, public LitPart {
  KB_COMPONENT(FrontPanel)
 public:
  std::vector<Ref<Slot>> USBSlots;  // array positions are the slot indexes of the keys
  Ref<StickerSurfaceBase> StickerSurface;
  std::vector<LedPart> ledParts;  // the case's lighting settings light them too
  MainItemColor MainColor = MainItemColor::Black;
  Ref<Case> CaseScript;

  std::vector<LedPart>& LedGroups() override { return ledParts; }
  void OnUSBOutline();
  void ConectUSB(int index);
  void DisconectUSB(int index);
  void OffAllFrontPanelOutline();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnPhysicsStep() override { LedStep(); }
};

}  // namespace kb
