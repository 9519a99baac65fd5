#pragma once
// The loading screen in front of a room: a random fact while the room loads behind a
// progress bar, then the switch to it (or, without `NeedLoadScene`, the load is dropped and
// the screen hides itself: a preview of the screen alone).

#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace kb {

class LoadScreen final : public Component {
  KB_COMPONENT(LoadScreen)
 public:
  static constexpr double kBeforeLoading = 3;
  static constexpr float kStepPerFrame = 0.01f, kBarFull = 0.86f, kDone = 0.88f;

  bool PreviewFactText = false;
  int PreviewFactTextIndex = 0;
  int FactsCount = 8;
  int NextScneneID = 2;
  bool NeedLoadScene = true;
  Ref<Text> FactText;
  Ref<Slider> LoadProgressSlider;
  Ref<GameObject> NewYearLoader;
  float LoadProgressValue = 0;

  void Fields(FieldVisitor& v) override {
    v.Field("PreviewFactText", PreviewFactText);
    v.Field("PreviewFactTextIndex", PreviewFactTextIndex);
    v.Field("FactsCount", FactsCount);
    v.Field("NextScneneID", NextScneneID);
    v.Field("NeedLoadScene", NeedLoadScene);
    v.Field("FactText", FactText);
    v.Field("LoadProgressSlider", LoadProgressSlider);
    v.Field("NewYearLoader", NewYearLoader);
  }

 protected:
  void OnEnable() override;

 private:
  Sequence Load();
  void ShowBar(float value, bool visible);
};

}  // namespace kb
