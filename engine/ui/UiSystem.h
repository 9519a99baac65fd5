#pragma once
// The world's widget system: routes each frame's touches to the widgets under them (right
// after input is read), settles layout (then, and again after the frame's updates, so
// rectangles are right by the end of the frame in which something changed), answers what
// lies under a point, and holds the text focus. Made by the first canvas; game code gets it
// with World::GetService<UiSystem>().

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScreenOrientation.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiRaycast.h"

namespace kb {

class UiSystem final : public WorldService {
 public:
  explicit UiSystem(World& world);

  // Canvases take part while enabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // Portrait forms follow the screen while enabled.
  void AddOrientationListener(OrientationListener& listener);
  void RemoveOrientationListener(OrientationListener& listener);
  // Root canvases in drawing order, bottom first: world canvases under screen canvases,
  // then by sorting order, then in tree order.
  std::vector<Canvas*> RootCanvases() const;

  // Every widget under the point, top-most first (the UI raycast), with the current layout.
  std::vector<UiHit> RaycastAll(Vector2 screenPoint) const;
  GameObject* WidgetUnder(Vector2 screenPoint) const;
  // Whether the finger's current touch is over a widget, so the 3D tap dispatch can let
  // it be.
  bool IsOverWidget(int fingerId) const;

  void ForceLayout();
  void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) { measurer_ = std::move(measurer); }

  // The widget that takes typed text (a TextInputHandler component), or none. Moving the
  // focus blurs the widget that had it.
  void SetFocus(Component* target);
  Component* Focused() const { return focused_.Get(); }
  // A finger went down on `object` (null: on no widget that takes text): anything else
  // loses the focus.
  void KeepFocusOnlyOn(const GameObject* object);
  // Typing into the focused widget; nothing without one.
  void InsertText(std::string_view text);
  void Backspace();
  void Submit();

  // Pixels a finger moves before a drag begins.
  float dragThreshold = 10;

 private:
  TextInputHandler* FocusedHandler() const;
  // Tells the portrait forms when the screen has turned since the last layout.
  void FollowScreenTurn();

  World& world_;
  PointerRouter router_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<OrientationListener>> orientationListeners_;
  std::optional<bool> portrait_;
  std::unique_ptr<TextMeasurer> measurer_;
  Ref<Component> focused_;
};

}  // namespace kb
