#pragma once
// A wall clock in the room with hands that show the device's time: it reads the time when it
// becomes active and then ticks once a real second (every frame with speedHack), turning its
// hands about their local vertical axes.

#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"

namespace kb {

class WallClock final : public Component {
  KB_COMPONENT(WallClock)
 public:
  bool speedHack = false;
  Ref<GameObject> HourseArrow, MinuteArrow, SecondArrow;
  int SecondRightNow = 0, MinuteRightNow = 0, HourseRightNow = 0;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence Ticking();
  void Tick();
};

}  // namespace kb
