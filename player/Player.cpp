/*
 * Moves the first-person player. UpdateDirection stores a walking direction, and the Movement loop
 * applies it at each physics step while SetMove has walking on. Look follows one finger, turning
 * the body sideways and keeping the pitch in YAngle, from which OnUpdate sets the camera's angles
 * again each frame. JoystickDir links the parts: ResetPosition takes it from the knob, and it
 * tilts the camera and sets the walking sound.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace kb {

KB_REGISTER_COMPONENT(Player);

namespace {
constexpr std::string_view kLook = "RotateUpdate";
constexpr int kWalkSoundStopFrames = 25;
}  // namespace

void Player::Fields(FieldVisitor& v) {
  v.Field("MainCamera", MainCamera);
  v.Field("CameraTracker", CameraTracker);
  v.Field("NormalCameraFOV", NormalCameraFOV);
  v.Field("WalkCameraFOV", WalkCameraFOV);
  v.Field("HandsCamera", HandsCamera);
  v.Field("Hands", Hands);
  v.Field("WalkAudioSource", WalkAudioSource);
  v.Field("HandsOffset", HandsOffset);
  v.Field("HandsScale", HandsScale);
  v.Field("Joystick", Joystick);
  v.Field("JoystickPosScale", JoystickPosScale);
  v.Field("Player_Speed", Player_Speed);
  v.Field("MinPlayer_Speed", MinPlayer_Speed);
  v.Field("Sensitivity", Sensitivity);
  v.Field("NeedGravity", NeedGravity);
  v.Field("InvertX", InvertX);
  v.Field("InvertY", InvertY);
  v.Field("needShake", needShake);
  v.Field("ShakeAmplitude", ShakeAmplitude);
  v.Field("Frequency", Frequency);
  v.Field("ShakeWorkSpeed", ShakeWorkSpeed);
  v.Method("SetMove", this, &Player::SetMove);
  v.Method("UpdateDirection", this, &Player::UpdateDirection);
  v.Method("UpdateDirectionWithTouch", this, &Player::UpdateDirectionWithTouch);
  v.Method("StartRotate", this, &Player::StartRotate);
  v.Method("WalkSoundStopDelay", this, &Player::WalkSoundStopDelay);
}

void Player::OnCreate() {
  instance = this;
  controller = Owner()->GetComponent<CharacterController>();
  if (CameraTracker) {
    CameraTrackerComponent = CameraTracker->GetComponent<VirtualCamera>();
    // The camera's rest position, to which ResetPosition returns it after shaking.
    nullPos = CameraTracker->LocalPosition();
  }
  needFov = NormalCameraFOV;
  SetFov(static_cast<float>(NormalCameraFOV));
  gravity = {0, -0.2f, 0};
}

void Player::OnStart() { StartSequence(Movement(), "Movement"); }

// An on-screen knob's deflection is its anchored position; any other object's, its place.
Vector2 Player::Knob() const {
  if (!Joystick) return {};
  if (const auto* rect = Joystick->GetComponent<RectTransform>()) return rect->anchoredPosition;
  return {Joystick->LocalPosition().x, Joystick->LocalPosition().y};
}

float Player::Fov() const {
  return CameraTrackerComponent ? CameraTrackerComponent->fieldOfView : static_cast<float>(NormalCameraFOV);
}

void Player::SetFov(float fov) {
  if (CameraTrackerComponent) CameraTrackerComponent->fieldOfView = fov;
}

void Player::SetMove(bool value) {
  // Stopping leaves playerDirection as it is; clearing this flag is what keeps Movement from
  // applying it. The field of view is only given a new target here, and Movement brings it there.
  isMove = value;
  if (!value) {
    JoystickDir = {};
    if (WalkAudioSource) {
      WalkAudioSource->pitch = 1;
      WalkAudioSource->Stop();
    }
    needFov = NormalCameraFOV;
  } else {
    if (WalkAudioSource) WalkAudioSource->Play();
    needFov = WalkCameraFOV;
  }
}

void Player::UpdateDirection(Vector2 direction) {
  lastJoystickDirection = direction;
  const float scale = JoystickPosScale != 0 ? static_cast<float>(JoystickPosScale) : 1.0f;
  const Vector2 knob = Knob();
  // With a JoystickPosScale of 80, a knob at x = 40 gives 0.5, unless MinPlayer_Speed is higher.
  // The minimum multiplies the direction, so an axis with direction 0 still stands still.
  Xpower = std::max(std::abs(knob.x) / scale, MinPlayer_Speed);
  Ypower = std::max(std::abs(knob.y) / scale, MinPlayer_Speed);
  // The result is in world space as the body stands now; turning the body later does not change it
  // until the next call.
  playerDirection = Owner()->TransformDirection({direction.x * Xpower, 0, direction.y * Ypower});
  JoystickOffsetPower = Vector2{JoystickDir.x, JoystickDir.y}.Length();
  if (!WalkAudioSource) return;
  if (JoystickOffsetPower >= 0.1f) {
    if (!WalkAudioSource->isPlaying()) WalkAudioSource->Play();
    // Full deflection, 1, plays at a pitch of about 1.54; below 0.1 the sound stops.
    WalkAudioSource->pitch = JoystickOffsetPower / 1.85f + 1;
  } else if (WalkAudioSource->isPlaying()) {
    WalkAudioSource->Stop();
  }
}

Sequence Player::Movement() {
  for (;;) {
    // Waiting at the top gives each pass its own physics step and keeps the endless loop from
    // blocking.
    co_await NextPhysicsStep();
    const float deltaTime = GetWorld()->GetTime().DeltaTime();
    if (isMove && controller) {
      controller->Move(playerDirection * (deltaTime * Player_Speed));
      if (needShake) {
        CheckMotion(deltaTime);
        ResetPosition(deltaTime);
      }
    }
    // Each step closes a share of the gap to needFov: 4% at 0.02 s. The clamp prevents
    // overshooting after a long step. Without shaking, the normal view is set at once.
    if (needShake) SetFov(Fov() + (static_cast<float>(needFov) - Fov()) * std::clamp(2 * deltaTime, 0.0f, 1.0f));
    else SetFov(static_cast<float>(NormalCameraFOV));
  }
}

Vector3 Player::FootStepMotion(float deltaTime) const {
  return {2 * ShakeAmplitude * std::cos(deltaTime * Frequency * 0.5f), ShakeAmplitude * std::sin(deltaTime * Frequency), 0};
}

void Player::CheckMotion(float deltaTime) {
  if (!controller || !CameraTracker) return;
  const Vector3 v = controller->velocity();
  // Only horizontal speed counts, so falling does not shake the camera.
  chaker = Vector2{v.x, v.z}.Length();
  if (chaker < ShakeWorkSpeed) return;
  CameraTracker->SetLocalPosition(CameraTracker->LocalPosition() + FootStepMotion(deltaTime));
}

void Player::ResetPosition(float deltaTime) {
  if (!CameraTracker) return;
  const Vector3 local = CameraTracker->LocalPosition();
  // Within 0.00001 units of rest nothing happens, and JoystickDir keeps its value too. Farther
  // away, the camera closes a share of the gap equal to the step's seconds, and JoystickDir is
  // read from the knob again.
  if ((local - nullPos).SqrLength() < 1e-10f) return;
  CameraTracker->SetLocalPosition(Lerp(local, nullPos, std::clamp(deltaTime, 0.0f, 1.0f)));
  const float scale = JoystickPosScale != 0 ? static_cast<float>(JoystickPosScale) : 1.0f;
  JoystickDir = {Knob().x / scale, Knob().y / scale, 0};
}

void Player::StartRotate() {
  // Ending the running look first leaves a single one to turn the body, and lets the new one
  // choose its finger.
  StopSequence(kLook);
  StartSequence(Look(), std::string(kLook));
}

// The finger to follow is chosen when the look starts; a finger pressed later does not take
// over until the look starts again.
Sequence Player::Look() {
  const auto* touches = &GetWorld()->GetInput().Touches();
  if (touches->empty()) co_return;
  for (const kb::TouchPoint& touch : *touches) {
    // If several touches began in this frame, the last in the list is followed; if none did, the
    // finger of the previous look is kept.
    if (touch.phase == TouchPhase::Began) lastFingerIndex = touch.fingerId;
    if (touch.fingerId == lastFingerIndex) lastTouch = touch.fingerId;
  }
  for (;;) {
    co_await NextFrame();
    // The touch is looked up by its id in every frame, because the list may have changed during
    // the wait. A finger that is gone, lifted or cancelled ends the look.
    const kb::TouchPoint* touch = GetWorld()->GetInput().FindTouch(lastFingerIndex);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) co_return;
    if (touch->phase != TouchPhase::Moved) continue;
    // Dragging up lowers YAngle: 50 units at a Sensitivity of 0.2 take off 10 degrees. The limit
    // of 75 keeps the view from tipping over.
    YAngle = std::clamp(YAngle - touch->deltaPosition.y * Sensitivity, -75.0f, 75.0f);
    XRotation = {0, touch->deltaPosition.x * Sensitivity, 0};
    const float turn = InvertX ? -XRotation.y : XRotation.y;
    // Sideways drags turn the body, while pitch goes to the camera alone, so looking up or down
    // does not tilt the walking direction.
    Owner()->SetLocalRotation(Owner()->LocalRotation() * Quaternion::Euler(0, turn, 0));
    const float pitch = InvertY ? JoystickDir.y - YAngle : YAngle + JoystickDir.y;
    if (CameraTracker) CameraTracker->SetLocalEulerAngles({pitch, 0, -JoystickDir.x});
  }
}

void Player::OnUpdate() {
  const float deltaTime = GetWorld()->GetTime().DeltaTime();
  if (NeedGravity && controller) controller->Move(gravity);
  if (CameraTracker) {
    const float pitch = InvertY ? -YAngle : YAngle;
    if (needShake) {
      ResetPosition(deltaTime);
      CameraTracker->SetLocalEulerAngles({pitch + JoystickDir.y * 1.2f, 0, -JoystickDir.x});
    } else {
      CameraTracker->SetLocalEulerAngles({pitch, 0, 0});
    }
  }
  if (Hands && Hands->ChildCount() > 0 && CameraTracker) {
    // This is a quaternion component, not an angle. For a pure pitch it is the sine of half the
    // angle, so 60 degrees gives 0.5, and with HandsScale 2 the target becomes 0.75 times
    // HandsOffset. The hands then ease towards it, and only while they hold a child object.
    const float q = CameraTracker->LocalRotation().x;
    const Quaternion target = Quaternion::Euler(HandsOffset * (q + q / HandsScale), 0, 0);
    Hands->SetLocalRotation(Slerp(Hands->LocalRotation(), target, std::clamp(deltaTime, 0.0f, 1.0f)));
  }
}

void Player::StopRotate() { StopSequence(kLook); }

void Player::WalkSoundStopDelay() { StartSequence(StopWalkSoundForFrames(), "WalkSoundStopDelay"); }

Sequence Player::StopWalkSoundForFrames() {
  // Stopping once would not last, since UpdateDirection starts the sound again while the joystick
  // is deflected. So it is stopped at the end of each of 25 frames; walking itself goes on.
  for (int i = 0; i < kWalkSoundStopFrames; ++i) {
    co_await EndOfFrame();
    if (WalkAudioSource) WalkAudioSource->Stop();
    co_await NextFrame();
  }
}

}  // namespace kb
