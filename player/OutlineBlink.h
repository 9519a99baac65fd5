#pragma once
// Makes the outline styles pulse while a highlight pass is on: the alpha swings between 0 and
// 1 with a period of 2π / 2.25 s of unscaled time.

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/OutlinePass.h"
#include "engine/scene/Component.h"

namespace kb {

class OutlineBlink final : public Component {
  KB_COMPONENT(OutlineBlink)
 public:
  std::vector<Ref<OutlinePass>> settings;  // the styles whose colours pulse
  bool needInstallOutline = false;
  bool needRemoveOutline = false;
  std::vector<Color> colorsNormal;  // the styles' colours as found at creation
  float alpha = 1;

  void Fields(FieldVisitor& v) override {
    v.Field("settings", settings);
    v.Field("needInstallOutline", needInstallOutline);
    v.Field("needRemoveOutline", needRemoveOutline);
  }

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;
};

}  // namespace kb
