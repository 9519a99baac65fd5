#pragma once
// The lock screen of a simulated computer: the time and the date in the current language,
// and the user's name, picture and lock-screen picture from the screen's OS keys (the
// designed ones where no key is stored). Its continue button starts the unlock.

#include "engine/render/RawImage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace kb {

class LaptopDesktop;
class LockScreenTransition;

class LockScren final : public Component {
  KB_COMPONENT(LockScren)
 public:
  Ref<LaptopDesktop> Desktop;
  Ref<RawImage> Background;
  Ref<RawImage> UserIcon;
  Ref<Text> userName;
  Ref<Text> Clock;
  Ref<Text> Date;

  void ContuneLoad();
  int SaveId() const;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void UpdateClock();
  Ref<LockScreenTransition> transition_;
};

}  // namespace kb
