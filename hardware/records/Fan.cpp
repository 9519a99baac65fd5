#include "hardware/records/Fan.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "hardware/Random.h"

namespace kb {

KB_REGISTER_COMPONENT(Fan);

namespace {
// The back-flip's two swings, back against the spin and then forward again, each this many
// physics steps.
constexpr float kBackFlipPushes[] = {-0.25f, 0.25f};
constexpr int kBackFlipSteps = 30;
}  // namespace

void Fan::Fields(FieldVisitor& v) {
  v.Field("check", check);
  v.Field("SpinObject", SpinObject);
  v.Field("FanNoiseSource", FanNoiseSource);
  v.Field("EngineForce", EngineForce);
  v.Field("MaxSpeed", MaxSpeed);
  v.Field("speed", speed);
  v.Field("CFM", CFM);
  v.Field("size", size);
  v.Field("ledParts", ledParts);
  v.Method("SetFanSpin", this, &Fan::SetFanSpin);
  v.Method("SetSpinInEditor", this, &Fan::SetSpinInEditor);
}

void Fan::OnCreate() {
  if (!SpinObject) SpinObject = Owner();
  // No two fans turn at quite the same speed.
  MaxSpeed = MaxSpeed * Random::Range(0.9f, 1.1f);
  EngineForce = EngineForce * Random::Range(0.9f, 1.1f);
}

void Fan::OnEnable() {
  // Hiding the fan ended its sequences and its sound. A running fan takes up where it was;
  // a stopped one comes back still.
  if (NeedSpin) {
    SetFanSpin(true);
    return;
  }
  StopAllSequences();
  outputRotationVector = Vector3::Zero();
}

void Fan::OnPhysicsStep() {
  if (GameObject* rotor = SpinObject.Get())
    rotor->SetLocalRotation(rotor->LocalRotation() * Quaternion::Euler(outputRotationVector));
  // A fan's colours run only while it turns.
  if (NeedSpin) LedStep();
}

void Fan::SetFanSpin(bool value) {
  NeedSpin = value;
  // A hidden fan runs nothing; OnEnable picks the state up when it shows again.
  if (!IsActiveAndEnabled()) return;
  StopAllSequences();
  if (value) {
    StartSequence(SpinUp(), "SpinUp");
    if (FanNoiseSource) FanNoiseSource->Play();
  } else {
    StartSequence(SpinDown(), "SpinDown");
    if (FanNoiseSource) FanNoiseSource->Stop();
  }
}

void Fan::SetSpinInEditor() {
  NeedSpin = true;
  SetFanSpin(true);
}

Sequence Fan::SpinUp() {
  co_await EndOfFrame();
  while (NeedSpin) {
    outputRotationVector += EngineForce;
    if (outputRotationVector.Length() >= MaxSpeed.Length()) {
      outputRotationVector = MaxSpeed;
      co_return;
    }
    co_await NextPhysicsStep();
  }
}

Sequence Fan::SpinDown() {
  co_await EndOfFrame();
  while (!NeedSpin) {
    outputRotationVector += EngineForce * -0.5f;
    const Vector3& r = outputRotationVector;
    if (r.x < 0 || r.y < 0 || r.z < 0) {
      outputRotationVector = Vector3::Zero();
      const int a = Random::Range(0, 2);
      const int b = Random::Range(1, 2);
      if (a == b) StartSequence(BackFlip(), "BackFlip");
      co_return;
    }
    co_await NextPhysicsStep();
  }
}

Sequence Fan::BackFlip() {
  co_await NextPhysicsStep();
  for (const float push : kBackFlipPushes) {
    for (int step = 0; step < kBackFlipSteps; ++step) {
      if (NeedSpin) co_return;
      outputRotationVector += EngineForce * push;
      co_await NextPhysicsStep();
    }
  }
  // The two swings cancel only up to rounding.
  outputRotationVector = Vector3::Zero();
}

}  // namespace kb
