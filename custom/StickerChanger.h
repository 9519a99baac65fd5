#pragma once
// The sticker editor: moves the sticker just placed along its surface, resizes and turns it,
// then confirms it (saved, one from stock) or cancels it (the copy goes, nothing is saved).

#include "custom/StickerSurface.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "workshop/TableLinks.h"

namespace kb {

class StickerChanger final : public StickerChangerBase {
  KB_COMPONENT(StickerChanger)
 public:
  Ref<Slider> SizeSlider;
  Ref<Text> SizeIndicator;
  Ref<Slider> RotationSlider;
  Ref<Text> RotationIndicator;
  int PositionRoundedCount = 3;  // decimals a coordinate keeps before a move step

  // Run time.
  Ref<StickerSurface> SurfaceScript;
  Ref<GameObject> StickerObject;
  std::string StickerName;
  float CustomStickerScale = 1;
  Vector3 CustomStickerRotation;
  Vector3 CustomStickerPosition;

  void Fields(FieldVisitor& v) override;

  void Open(StickerSurface& surface, const std::string& stickerName, GameObject& sticker);
  void Contune();
  void Revert() override;
  void OffChangerWindow();
  void SetCustomSize(float sizeScale);
  void SetCustomRotation(float angle);
  void MoveStickerX(float Xoffset);
  void MoveStickerY(float Yoffset);

 protected:
  void OnCreate() override;

 private:
  void Move(int axis, float step, float limit);

  Vector3 baseScale_;  // the sticker's scale at its template's size on this surface
};

}  // namespace kb
