#pragma once
// A fan (case, cooler, graphics card or power supply) and its rotor's spin. Switching it on
// spins the rotor up to MaxSpeed; switching it off lets it run down, and now and then the
// rotor swings back a little after it stops.

#include <vector>

#include "custom/LedPart.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/CaseBase.h"
#include "hardware/HardwareTypes.h"
#include "player/StayColidersCheck.h"

namespace kb {

class Fan final : public Component, public LitPart {
  KB_COMPONENT(Fan)
 public:
  Ref<StayColidersCheck> check;  // a case fan's fit-test probe
  Ref<GameObject> SpinObject;    // the rotor; the fan's own object when left empty
  Ref<AudioSource> FanNoiseSource;
  Vector3 EngineForce{0, 0, 0.2f};  // added to the rotation per physics step while spinning up
  Vector3 MaxSpeed{0, 0, 27.5f};    // the rotation at full speed
  int speed = 0;                    // shown in descriptions as a plain number
  int CFM = 0;
  FanSize size = FanSize::Size90;
  std::vector<LedPart> ledParts;

  // Run time.
  Ref<CaseBase> CaseScript;
  Vector3 outputRotationVector;  // Euler degrees the rotor turns each physics step
  bool NeedSpin = false;

  std::vector<LedPart>& LedGroups() override { return ledParts; }
  void SetFanSpin(bool value);
  // Previews spinning fans while a scene is being set up.
  void SetSpinInEditor();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;

 private:
  Sequence SpinUp();
  Sequence SpinDown();
  Sequence BackFlip();
};

}  // namespace kb
