#pragma once
// The glass side panel: its screws, its fit-test probe and sticker area, and what the
// descriptions tell of it. Without the table's automatic screwing, the glass counts as fitted
// once its last screw is tapped in, and comes off once its last screw is tapped out.

#include <vector>

#include "custom/CustomLinks.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/HardwareTypes.h"
#include "player/StayColidersCheck.h"

namespace kb {

class Case;

// One screw holding the glass, with its two tap highlights.
struct Screw {
  Ref<GameObject> ScrewObject;
  Ref<GameObject> InstallOutline;
  Ref<GameObject> RemoveOutline;

  // Shows or hides the highlight and keeps the outline manager's lists in step.
  void SetInstallOutline(bool value);
  void SetRemoveOutline(bool value);
  bool anyOutlineEnable() const;

  void Fields(FieldVisitor& v) {
    v.Field("ScrewObject", ScrewObject);
    v.Field("InstallOutline", InstallOutline);
    v.Field("RemoveOutline", RemoveOutline);
  }
};

class Glass final : public Component {
  KB_COMPONENT(Glass)
 public:
  std::vector<Screw> screws;
  Ref<StayColidersCheck> StayScript;
  Ref<StickerSurfaceBase> StickerSurface;
  GlassMaterial glassMaterial = GlassMaterial::Glass;
  bool Blackout = false;  // tinted
  Ref<Case> CaseScript;

  void InstallScrew(int screwId);
  void RemoveScrew(int screwId);
  // Every screw shown, lit for the taps of an install or a removal.
  void LightScrews(bool install);
  // Every screw shown and unlit, as when the case's highlights go off mid-way.
  void ResetScrews();

  void Fields(FieldVisitor& v) override;

 private:
  Screw* ScrewAt(int screwId);
};

}  // namespace kb
