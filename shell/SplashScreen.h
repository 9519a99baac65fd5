#pragma once
// The splash: the studio's animation, then the main menu loading behind a progress bar; the
// menu replaces the splash as soon as it is loaded.

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"

namespace kb {

class SplashScreen final : public Component {
  KB_COMPONENT(SplashScreen)
 public:
  static constexpr double kBeforeAnimation = 1.5, kAnimation = 3, kPoll = 0.05;
  static constexpr float kShownPerSecond = 1.15f;

  Ref<GameObject> NewYearLoader;
  int StartScneneID = 1;
  Ref<Slider> LoadProgressSlider;
  Ref<AnimationPlayer> SplashAnimation;
  float LoadProgressValue = 0;
  bool LoadContune = false;

  void Fields(FieldVisitor& v) override {
    v.Field("NewYearLoader", NewYearLoader);
    v.Field("StartScneneID", StartScneneID);
    v.Field("LoadProgressSlider", LoadProgressSlider);
    v.Field("SplashAnimation", SplashAnimation);
  }

 protected:
  void OnStart() override;

 private:
  Sequence Run();
};

}  // namespace kb
