#pragma once
// Sits on a page's panel and passes the events at the end of its clips on to the pages.

#include <string>

#include "engine/scene/Component.h"

namespace kb {

class CanvasAnimationManager final : public Component {
  KB_COMPONENT(CanvasAnimationManager)
 public:
  std::string ProfileName;  // the page it serves

  void OffAnimationStatus();
  void OffCanvas();
  void TurnOnBlurOptimization();
  void TurnOffBlurOptimization();

  void Fields(FieldVisitor& v) override {
    v.Field("ProfileName", ProfileName);
    v.Method("OffAnimationStatus", this, &CanvasAnimationManager::OffAnimationStatus);
    v.Method("OffCanvas", this, &CanvasAnimationManager::OffCanvas);
    v.Method("TurnOnBlurOptimization", this, &CanvasAnimationManager::TurnOnBlurOptimization);
    v.Method("TurnOffBlurOptimization", this, &CanvasAnimationManager::TurnOffBlurOptimization);
  }
};

}  // namespace kb
