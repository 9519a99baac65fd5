/*
 * Moves the player between walking about and two close views of the laptop, its screen and its
 * base. Each touch method takes true to enter and false to leave, and switches colliders, pages
 * and the view's camera component together. Both refuse while the player holds something.
 */
#include "computer/LaptopCameras.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "player/Player.h"
#include "shell/UI.h"

namespace kb {

KB_REGISTER_COMPONENT(LaptopCameras);

void LaptopCameras::Fields(FieldVisitor& v) {
  v.Field("Screen", Screen);
  v.Field("Base", Base);
  v.Field("ScreenCanvas", ScreenCanvas);
  v.Field("ScreenCameraPosition", ScreenCameraPosition);
  v.Field("BaseCameraPosition", BaseCameraPosition);
  v.Field("BaseOrbit", BaseOrbit);
  v.Method("TouchOnScreen", this, &LaptopCameras::TouchOnScreen);
  v.Method("TouchOnBase", this, &LaptopCameras::TouchOnBase);
  v.Method("SetColision", this, &LaptopCameras::SetColision);
}

bool LaptopCameras::PlayerCarries() {
  // A missing player or missing hands counts as carrying nothing.
  const Player* player = Player::instance.Get();
  return player && player->Hands && player->Hands->ChildCount() > 0;
}

void LaptopCameras::StopPlayer() {
  if (Player* player = Player::instance.Get()) {
    player->StopRotate();
    player->SetMove(false);
    player->WalkSoundStopDelay();
  }
}

void LaptopCameras::TouchOnScreen(bool value) {
  // The test comes before any change and applies to leaving as well as entering, so a refused call
  // leaves the view whole.
  if (PlayerCarries()) return;
  SetColision(!value);
  StopPlayer();
  UI::TurnPage(value, "LaptopScreen");
  UI::TurnPage(!value, "PlayerController");
  if (ScreenCameraPosition) ScreenCameraPosition->SetEnabled(value);
  if (Canvas* canvas = ScreenCanvas.Get()) {
    const Player* player = Player::instance.Get();
    // The canvas has an event camera only while the screen view is open; leaving clears it and
    // stops input.
    canvas->eventCamera = value && player ? player->MainCamera : Ref<Camera>{};
    canvas->SetInteractable(value);
  }
}

void LaptopCameras::TouchOnBase(bool value) {
  if (PlayerCarries()) return;
  // The orbit is reset before it is enabled below, so the view opens at its starting position
  // unless SavePosition asks to keep the last one.
  if (value && BaseOrbit && !BaseOrbit->SavePosition) BaseOrbit->ResetPosition();
  SetColision(!value);
  UI::TurnPage(!value, "PlayerController");
  UI::TurnPage(value, "LaptopActions");
  if (BaseCameraPosition) BaseCameraPosition->SetEnabled(value);
  StopPlayer();
  if (BaseOrbit) BaseOrbit->SetEnabled(value);
}

void LaptopCameras::SetColision(bool value) {
  // Both targets switch together, so entering one view also turns off the box colliders of the
  // other.
  for (const Ref<GameObject>& target : {Screen, Base})
    if (target)
      for (BoxCollider* box : target->GetComponents<BoxCollider>()) box->SetEnabled(value);
}

}  // namespace kb
