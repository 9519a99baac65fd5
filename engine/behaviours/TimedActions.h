#pragma once
// Bound actions run a given time after the object becomes active, once or repeatedly; the
// wait starts over each time the object is activated.

#include "engine/scene/Component.h"

namespace kb {

class TimedActions final : public Component {
  KB_COMPONENT(TimedActions)
 public:
  ActionList onElapsed;
  float delay = 1;         // scaled seconds
  bool repeat = false;
  bool realTime = false;   // wait unscaled seconds (runs while the game is paused)

  void Fields(FieldVisitor& v) override {
    v.Field("onElapsed", onElapsed);
    v.Field("delay", delay);
    v.Field("repeat", repeat);
    v.Field("realTime", realTime);
    v.Method("Restart", this, &TimedActions::Restart);
  }

  void Restart();

 protected:
  void OnEnable() override { Restart(); }

 private:
  Sequence Run();
};

}  // namespace kb
