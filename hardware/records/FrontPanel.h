#pragma once
// The front panel's controller: the colour the descriptions show and the case it sits in.

#include "core/ItemTypes.h"
#include "custom/CustomLinks.h"
#include "engine/scene/Component.h"
#include "hardware/CaseBase.h"

namespace kb {

class FrontPanel final : public Component {
  KB_COMPONENT(FrontPanel)
 public:
  Ref<StickerSurfaceBase> StickerSurface;
  MainItemColor MainColor = MainItemColor::Black;
  Ref<CaseBase> CaseScript;

  void Fields(FieldVisitor& v) override {
    v.Field("StickerSurface", StickerSurface);
    v.Field("MainColor", MainColor);
    v.Field("CaseScript", CaseScript);
  }
};

}  // namespace kb
