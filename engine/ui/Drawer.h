#pragma once
// A side panel that stays open on a landscape screen and, on a portrait one, folds away
// behind a toggle button so what is beside it gets the whole width: the toggle opens and
// closes it, and any button in the panel closes it after doing its own work.

#include "engine/ui/ScreenOrientation.h"

namespace kb {

class Drawer final : public OrientationListener {
  KB_COMPONENT(Drawer)
 public:
  Ref<GameObject> panel;
  Ref<GameObject> toggle;  // shown only on a portrait screen

  void Fields(FieldVisitor& v) override;
  void Toggle();
  void SetOpen(bool open);
  bool IsOpen() const;

 protected:
  void OnStart() override;
  void ApplyOrientation(bool portrait) override;
};

}  // namespace kb
