#pragma once
// The plinth that shows the last computer stands beside the menu's buttons on a landscape
// screen. A portrait screen's camera sees only a narrow strip, so there it stands further
// back in the middle of the camera's sway, seen above the buttons.

#include "engine/ui/ScreenOrientation.h"

namespace kb {

class MenuDisplay final : public OrientationListener {
  KB_COMPONENT(MenuDisplay)
 public:
  Vector3 landscapePosition;
  Vector3 portraitPosition;

  void Fields(FieldVisitor& v) override;

 protected:
  void ApplyOrientation(bool portrait) override;
};

}  // namespace kb
