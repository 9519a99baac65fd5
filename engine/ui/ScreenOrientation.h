#pragma once
// Portrait or landscape, from the screen's aspect alone, so a window, a phone and a headless
// test with a set screen size all decide alike. Components deriving from OrientationListener
// take a form of their own on a portrait screen: UiSystem tells the enabled ones when the
// screen turns, before it lays widgets out, and each looks for itself when it is enabled, so
// a screen shown later comes up in the current form.

#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace kb {

inline bool IsPortrait(Vector2 screen) { return screen.y > screen.x; }

class OrientationListener : public Component {
 public:
  // Applies the form for this orientation unless it is the one applied last.
  void Follow(bool portrait);
  bool ShowsPortrait() const { return applied_.value_or(false); }

 protected:
  // First called when the component is enabled (also for landscape, the form the object was
  // made in), then at each turn of the screen.
  virtual void ApplyOrientation(bool portrait) = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<bool> applied_;
};

}  // namespace kb
