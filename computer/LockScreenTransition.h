#pragma once
// The unlock of a lock screen: the clock slides up as the background grows and darkens, a
// greeting with the user's name and picture fades in and grows, loading dots run, and the
// desktop replaces the lock screen. ResetChanges puts everything back for the next start.
//
// The engine draws widgets at their rectangles, not their scale, so the greeting grows by
// its size: each step adds ValueSecond times its size at the start.

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kb {

class LockScreenTransition final : public Component {
  KB_COMPONENT(LockScreenTransition)
 public:
  int Iterations = 20;
  Ref<Button> ContuneButton;
  Ref<GameObject> NextStage;  // the desktop
  Ref<GameObject> FirstStage;
  float ValueFirst = 30;
  Ref<GameObject> Background;
  float ValueBackground = 20;
  Ref<Image> Darknes;
  float ValueDarknes = 0.03f;
  Ref<GameObject> SecondStage;
  float ValueSecond = 0.02f;
  Ref<GameObject> CursialObject;  // five children shown at the end
  Ref<GameObject> Icon;
  Ref<Text> Name;
  Ref<Text> Hi;

  void Play();
  void ResetChanges();
  bool IsRunning() const;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  Sequence Unlock();
  Sequence Greeting();
  void SetIconColor(Color color);
  Color IconColor() const;
  void ShowGreeting();

  bool recorded_ = false;
  Vector2 firstStagePosition_;
  Vector2 secondStageSize_;
  Vector2 backgroundSize_;
  Color darkness_;
};

}  // namespace kb
