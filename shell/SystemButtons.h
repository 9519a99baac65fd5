#pragma once
// The device back key (Escape on a desktop): it presses the return button of the first open
// screen page, in the order the screen pages list them, and again every `Delay` physics steps
// while it is held.

#include "engine/scene/Component.h"

namespace kb {

class SystemButtons final : public Component {
  KB_COMPONENT(SystemButtons)
 public:
  int Delay = 15;       // physics steps between repeated back actions
  int curentDelay = 0;  // steps left before the next one

  void Fields(FieldVisitor& v) override { v.Field("Delay", Delay); }

 protected:
  void OnPhysicsStep() override;
  // A press shorter than a physics step still counts.
  void OnUpdate() override;

 private:
  void TryBack(bool held);
  static void Back();
};

}  // namespace kb
