#pragma once
// The front panel's controller: its USB ports, the colour the descriptions show and the case
// it sits in, which fits and takes the drives in its ports.

#include <vector>

#include "core/ItemTypes.h"
#include "custom/CustomLinks.h"
#include "engine/scene/Component.h"
#include "hardware/Slot.h"

namespace kb {

class Case;

class FrontPanel final : public Component {
  KB_COMPONENT(FrontPanel)
 public:
  std::vector<Ref<Slot>> USBSlots;  // array positions are the slot indexes of the keys
  Ref<StickerSurfaceBase> StickerSurface;
  MainItemColor MainColor = MainItemColor::Black;
  Ref<Case> CaseScript;

  void OnUSBOutline();
  void ConectUSB(int index);
  void DisconectUSB(int index);
  void OffAllFrontPanelOutline();

  void Fields(FieldVisitor& v) override;
};

}  // namespace kb
