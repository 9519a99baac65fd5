#pragma once
// The tutorial overlay: a first window and three steps, each pointing at a control with an
// outline, advanced by its continue button. A finished (or closed) tutorial does not show
// again in this game; a room entered without the menu (a script, a test) shows none.

#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/scene/Component.h"

namespace kb {

class Tutorial final : public Component {
  KB_COMPONENT(Tutorial)
 public:
  static constexpr std::string_view kDoneKey = "TutorialComplete";
  static constexpr std::string_view kGameKey = "SaveRoom";

  Ref<GameObject> TutorialCanvas;
  Ref<AnimationPlayer> TutorialAnimation;  // clips "FirstWindow", "Step 1", "Step 2", "Step 3"
  Ref<GameObject> BackgroundDarknes;
  std::vector<Ref<GameObject>> StepOutlineArray;
  int currentStep = 0;

  void ContuneThisStep();
  void Close();

  void Fields(FieldVisitor& v) override {
    v.Field("TutorialCanvas", TutorialCanvas);
    v.Field("TutorialAnimation", TutorialAnimation);
    v.Field("BackgroundDarknes", BackgroundDarknes);
    v.Field("StepOutlineArray", StepOutlineArray);
    v.Method("ContuneThisStep", this, &Tutorial::ContuneThisStep);
    v.Method("Close", this, &Tutorial::Close);
  }

 protected:
  void OnStart() override;

 private:
  void ShowOutline(std::size_t index, bool on);
  void Play(const char* clip);
};

}  // namespace kb
