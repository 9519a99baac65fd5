#pragma once
// The frame-rate counter: frames over real time, shown once a second has gathered, rounded
// to the nearest whole number (halves to the even one).

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace kb {

class FPSIndicator final : public Component {
  KB_COMPONENT(FPSIndicator)
 public:
  static inline Ref<FPSIndicator> instance;

  Ref<Text> fpsTxt;
  int frameRate = 0;

  // The shown number for `frames` counted over `seconds`.
  static int Rate(int frames, double seconds);

  void Fields(FieldVisitor& v) override { v.Field("fpsTxt", fpsTxt); }

 protected:
  void OnCreate() override { instance = this; }
  void OnUpdate() override;

 private:
  double time_ = 0;
  int frames_ = 0;
};

}  // namespace kb
