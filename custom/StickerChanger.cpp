/*
 * Edits one placed sticker at a time, from Open until a close through OffChangerWindow. The size,
 * rotation and move handlers write straight to the sticker's transform, so the object itself is
 * the live preview, while scale and rotation are also kept apart as the player's own share.
 * Contune passes that share to the surface for saving; Revert destroys the object instead. Both
 * then reset the state for the next Open.
 */
#include "custom/StickerChanger.h"

#include <cmath>

#include "core/FloatText.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "shell/UI.h"

namespace kb {

KB_REGISTER_COMPONENT(StickerChanger);

namespace {
// SetCustomSize divides by 10, so 10 is the slider position for scale 1.
constexpr float kSizeSliderStart = 10;

// Returns a reference because Move also writes the new coordinate through it.
float& Coordinate(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Rounded to `decimals` places, a midpoint to the even neighbour.
float Rounded(float value, int decimals) {
  // With 3 decimals, 0.12345 becomes 123.45, then 123, then 0.123.
  const double scale = std::pow(10.0, decimals);
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}
}  // namespace

void StickerChanger::Fields(FieldVisitor& v) {
  v.Field("SizeSlider", SizeSlider);
  v.Field("SizeIndicator", SizeIndicator);
  v.Field("RotationSlider", RotationSlider);
  v.Field("RotationIndicator", RotationIndicator);
  v.Field("PositionRoundedCount", PositionRoundedCount);
  v.Method("Contune", this, &StickerChanger::Contune);
  v.Method("Revert", this, &StickerChanger::Revert);
  v.Method("OffChangerWindow", this, &StickerChanger::OffChangerWindow);
  v.Method("SetCustomSize", this, &StickerChanger::SetCustomSize);
  v.Method("SetCustomRotation", this, &StickerChanger::SetCustomRotation);
  v.Method("MoveStickerX", this, &StickerChanger::MoveStickerX);
  v.Method("MoveStickerY", this, &StickerChanger::MoveStickerY);
}

void StickerChanger::OnCreate() {
  StickerChangerBase::OnCreate();
  Owner()->SetActive(false);
}

void StickerChanger::Open(StickerSurface& surface, const std::string& stickerName, GameObject& sticker) {
  // A sticker still waiting in the editor is cancelled, not left on its surface unsaved.
  if (StickerObject && StickerObject.Get() != &sticker) GetWorld()->Destroy(StickerObject.Get());
  SurfaceScript = &surface;
  StickerObject = &sticker;
  StickerName = stickerName;
  // Captured before any resizing, so each size is taken from the same base and successive slider
  // values don't compound.
  baseScale_ = sticker.LocalScale();
  CustomStickerPosition = sticker.LocalPosition();
  Owner()->SetActive(true);
}

// Saving must come before OffChangerWindow, which clears the name, rotation and scale passed here.
// If the surface or the sticker is gone, nothing is saved but the window still closes.
void StickerChanger::Contune() {
  if (StickerSurface* surface = SurfaceScript.Get(); surface && StickerObject)
    surface->SaveNewSticker(StickerName, StickerObject.Get(), CustomStickerRotation, CustomStickerScale);
  OffChangerWindow();
}

void StickerChanger::Revert() {
  if (StickerObject) GetWorld()->Destroy(StickerObject.Get());
  OffChangerWindow();
}

void StickerChanger::OffChangerWindow() {
  // Dropping the reference here keeps the next Open from destroying a sticker that has just been
  // saved.
  StickerObject = nullptr;
  StickerName.clear();
  if (SizeSlider) SizeSlider->SetValueWithoutNotify(kSizeSliderStart);
  CustomStickerScale = 1;
  if (SizeIndicator) SizeIndicator->SetText("Размер: 1x");
  if (RotationSlider) RotationSlider->SetValueWithoutNotify(0);
  CustomStickerRotation = {};
  if (RotationIndicator) RotationIndicator->SetText("Поворот: 0°");
  const LaptopBase* laptop = LaptopBase::instance.Get();
  // Must be worked out before SurfaceScript is cleared below. Any surface but the laptop's own, or
  // a missing laptop, selects the case names.
  const bool onLaptop = laptop && SurfaceScript && laptop->stickerSurface.Get() == SurfaceScript.Get();
  if (UI* ui = UI::instance.Get()) {
    ui->PleaceTurn(false, onLaptop ? "TouchOnComponentLaptop" : "TouchOnComponentCase", true);
    ui->PleaceTurn(true, onLaptop ? "LaptopActions" : "CaseActions", true);
  }
  SurfaceScript = nullptr;
  Owner()->SetActive(false);
}

void StickerChanger::SetCustomSize(float sizeScale) {
  GameObject* sticker = StickerObject.Get();
  if (!sticker) return;
  // A slider value of 15 gives 1.5, which multiplies baseScale_.
  CustomStickerScale = sizeScale / 10;
  Log::Info(StickerName);
  sticker->SetLocalScale(baseScale_ * CustomStickerScale);
  if (SizeIndicator) SizeIndicator->SetText("Размер: " + FloatText(CustomStickerScale) + "x");
}

void StickerChanger::SetCustomRotation(float angle) {
  GameObject* sticker = StickerObject.Get();
  if (!sticker || !SurfaceScript) return;
  // The cast drops the fraction: 4.57 becomes 45.7, then 45 whole degrees.
  const int a = static_cast<int>(angle * 10);
  // Stickers are drawn in their own x-y plane: turning one on its surface is about its z.
  CustomStickerRotation.z = static_cast<float>(a);
  // The surface's own Rotation is added for display only; the saved turn leaves it out because
  // SpawnSavedStickers adds it again.
  sticker->SetLocalEulerAngles(SurfaceScript->Rotation + CustomStickerRotation);
  if (RotationIndicator) RotationIndicator->SetText("Поворот: " + std::to_string(a) + "°");
}

void StickerChanger::MoveStickerX(float Xoffset) {
  if (!SurfaceScript) return;
  // Relies on the enum's order: mZ is 5, so 5 % 3 = 2 picks z and 5 >= 3 flips the sign.
  const int axis = static_cast<int>(SurfaceScript->SurfaceAxis);
  // The m axes run the other way: a step right lowers the coordinate.
  Move(axis % 3, axis >= 3 ? -Xoffset : Xoffset, SurfaceScript->maxXOffset);
}

void StickerChanger::MoveStickerY(float Yoffset) {
  if (SurfaceScript) Move(1, Yoffset, SurfaceScript->maxYOffset);
}

// A step that would carry the sticker past the surface's limit is refused, and the sticker
// keeps its exact place.
void StickerChanger::Move(int axis, float step, float limit) {
  GameObject* sticker = StickerObject.Get();
  if (!sticker) return;
  CustomStickerPosition = sticker->LocalPosition();
  // Rounding before adding the step stops float error from building up over many steps.
  const float moved = Rounded(Coordinate(CustomStickerPosition, axis), PositionRoundedCount) + step;
  // Only the side being moved towards is tested, so a sticker already outside can come back. With
  // a limit of 0.1, a step of 0.01 from 0.095 is refused, but -0.01 from 0.15 is accepted.
  if ((step > 0 && moved > limit) || (step < 0 && moved < -limit)) return;
  Coordinate(CustomStickerPosition, axis) = moved;
  sticker->SetLocalPosition(CustomStickerPosition);
}

}  // namespace kb
