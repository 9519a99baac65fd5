#pragma once
// The orbit control of a table's, the laptop's or the preview's camera: one finger drags
// it around the target, two fingers pinch the distance, it eases towards the asked angle and
// distance, and it stays in front of walls between it and the target.

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "player/OrbitFraming.h"

namespace kb {

class AroundTheWorld final : public Component {
  KB_COMPONENT(AroundTheWorld)
 public:
  static constexpr int kScreenControlLayer = 5;

  Ref<GameObject> CameraTarget;
  Ref<GameObject> ResetTransform;
  bool NeedRotation = true;
  Vector2 StartRotationOffset;
  int xSpeed = 2;
  int ySpeed = 2;
  int yMinLimit = -85;
  int yMaxLimit = 85;
  bool InvertX = false;
  bool InvertY = false;
  bool SavePosition = true;
  float FixedDistanceValue = 1;
  bool NeedCollision = false;
  float CollisionOffset = 1.1f;
  int CollisionLayers = -1;
  // What the camera orbits, whose colliders are no walls to it; none: the target's subtree.
  Ref<GameObject> CollisionIgnore;
  // What is kept whole in the picture: the camera turns about the centre of its colliders
  // at the distance that fits them beside the controls of `ScreenControls` (a page).
  Ref<GameObject> FrameObject;
  Ref<GameObject> ScreenControls;
  bool NeedZoom = true;
  float zoomSpeed = 5;
  float zoomVelocity = 2.4f;
  float maxZoomDistance = 1.8f;
  float minZoomDistance = 0.8f;
  bool NeedOffset = false;
  Vector3 targetOffset;
  Vector3 maximumOffset;
  float offsetSpeed = 0.0005f;

  // Run time.
  float xDrag = 0;
  float yDrag = 0;
  Quaternion currentRotation;
  Quaternion targetRotation;
  Quaternion calculateRotation;
  float currentZoomDistance = 1;
  float targetDistance = 1;
  float calculateZoomSpeed = 0;
  float calculateXSpeed = 0;
  float calculateYSpeed = 0;
  Vector3 currentPosition;
  Vector2 FirstPosition;
  Vector3 lastOffset;
  std::optional<FrameSphere> frameSphere;  // what FrameObject held at the last reset
  FramePlan framePlan;

  void Initialization();
  void ResetPosition();
  // Whether the first touch is on a screen control (the full-screen touch area excepted).
  bool ClickedOnUi() const;
  void CheckMaximumOffset();
  void DragOffset();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override { Initialization(); }
  void OnUpdate() override;

 private:
  GameObject& Target() const { return CameraTarget ? *CameraTarget : *Owner(); }
  GameObject& ResetPlace() const { return ResetTransform ? *ResetTransform : *Owner(); }
  Vector3 Pivot() const { return frameSphere ? frameSphere->centre : Target().Position(); }
  void Frame();
  float FieldOfView() const;
  float StartDistance() const;
  void DragsFrom(const GameObject& axes);
  void Pinch(float deltaTime);
  void Rotate(float deltaTime);
  void KeepOutOfWalls();
  Vector2 framedScreen_;
  static bool IsPlayersOwn(const GameObject& object);
};

}  // namespace kb
