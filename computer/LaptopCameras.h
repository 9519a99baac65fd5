#pragma once
// The laptop's views: a tap on its lid leans in to the screen, whose widgets then take
// touches; a tap on its base orbits round it with the laptop's actions (plug or pull a
// drive, place a sticker). The back buttons of the two pages return to walking. Neither
// view opens while the player carries something.

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "player/AroundTheWorld.h"

namespace kb {

class LaptopCameras final : public Component {
  KB_COMPONENT(LaptopCameras)
 public:
  static inline Ref<LaptopCameras> instance;

  Ref<GameObject> Screen, Base;  // the tap targets of the lid and the base (box colliders)
  Ref<Canvas> ScreenCanvas;
  Ref<VirtualCamera> ScreenCameraPosition, BaseCameraPosition;
  Ref<AroundTheWorld> BaseOrbit;  // on the base camera

  void TouchOnScreen(bool value);
  void TouchOnBase(bool value);
  void SetColision(bool value);

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override { instance = this; }

 private:
  static bool PlayerCarries();
  static void StopPlayer();
};

}  // namespace kb
