#pragma once
// The first-person body: walked with the joystick, turned by dragging across the screen.
// The camera tracker above the body pitches with the drag, leans with the joystick, bobs
// while walking and widens its field of view on the move; carried things hang under the
// hands anchor, drawn by the hands camera.

#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {

class Player final : public Component {
  KB_COMPONENT(Player)
 public:
  static inline Ref<Player> instance;

  Ref<Camera> MainCamera;
  Ref<GameObject> CameraTracker;  // carries the virtual camera whose lens is set here
  int NormalCameraFOV = 60;
  int WalkCameraFOV = 66;
  Ref<GameObject> HandsCamera;
  Ref<GameObject> Hands;
  Ref<AudioSource> WalkAudioSource;
  float HandsOffset = 1;
  float HandsScale = 1;
  Ref<GameObject> Joystick;  // the knob; its local position is the deflection
  int JoystickPosScale = 80;
  float Player_Speed = 1.5f;
  float MinPlayer_Speed = 0.4f;
  float Sensitivity = 0.1f;
  bool NeedGravity = true;
  bool InvertX = false;
  bool InvertY = false;
  bool needShake = true;
  float ShakeAmplitude = 0.01f;
  float Frequency = 13;
  float ShakeWorkSpeed = 0.1f;

  // Run time.
  bool isMove = false;
  Ref<CharacterController> controller;
  Vector3 playerDirection;
  Vector3 gravity{0, -0.2f, 0};
  Vector3 nullPos;
  Vector3 JoystickDir;
  Vector3 XRotation;
  float YAngle = 0;
  float chaker = 0;
  float Xpower = 0;
  float Ypower = 0;
  float JoystickOffsetPower = 0;
  int lastFingerIndex = 0;
  int lastTouch = 0;
  int needFov = 60;
  Ref<VirtualCamera> CameraTrackerComponent;
  Vector2 lastJoystickDirection;

  void SetMove(bool value);
  void UpdateDirection(Vector2 direction);
  void UpdateDirectionWithTouch() { UpdateDirection(lastJoystickDirection); }
  void StartRotate();
  // Ends the look a finger on the touch area started.
  void StopRotate();
  void WalkSoundStopDelay();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Sequence Movement();
  Sequence Look();
  Sequence StopWalkSoundForFrames();
  void CheckMotion(float deltaTime);
  void ResetPosition(float deltaTime);
  Vector3 FootStepMotion(float deltaTime) const;
  Vector2 Knob() const;
  float Fov() const;
  void SetFov(float fov);
};

}  // namespace kb
