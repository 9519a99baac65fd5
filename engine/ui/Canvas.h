#pragma once
// The root of a screen: a widget tree drawn over the 3D view (screen canvas) or placed in the
// world like a monitor's display (world canvas, touched through its event camera).
//
// A screen canvas scales its units to the screen: with ScaleWithScreenSize a screen of the
// reference resolution has one unit per pixel, and other screens scale by width, height or
// between the two (matchWidthOrHeight 0 to 1, in logarithmic steps, so doubling one side
// and halving the other cancels out at 0.5), or, to keep the whole reference area on any
// screen shape, by the smaller of the two ratios (Expand: a portrait phone shows a layout
// made for a landscape reference at its full width) or by the larger (Shrink). A world
// canvas is one unit per local unit of its object.
//
// On a screen taller than wide a canvas with turnsWithScreen scales as if its reference were
// turned too (a 1280x720 reference becomes 720x1280), so its text keeps the physical size it
// has on the same screen held sideways; such screens then take their portrait layouts
// (PortraitLayout, Drawer).
//
// A canvas nested in another's tree draws and takes touches with its root; its own
// interactable flag and enabled state still gate its subtree.

#include <optional>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiGeometry.h"

namespace kb {

enum class RenderMode { ScreenSpace, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

std::span<const std::string_view> EnumNames(RenderMode);
std::span<const std::string_view> EnumNames(ScaleMode);
std::span<const std::string_view> EnumNames(ScreenMatchMode);

class Canvas final : public Component {
  KB_COMPONENT(Canvas)
 public:
  RenderMode renderMode = RenderMode::ScreenSpace;
  // Among root canvases, higher orders are drawn later, on top, and touched first.
  int sortingOrder = 0;
  // Whether the canvas takes touches at all.
  bool interactable = true;
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{800, 600};
  bool turnsWithScreen = true;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;    // for ConstantPixelSize
  Ref<Camera> eventCamera;  // world canvas; none: the main camera

  void Fields(FieldVisitor& v) override;
  void SetInteractable(bool on) { interactable = on; }

  // Pixels per canvas unit (1 for a world canvas and outside a world).
  float ScaleFactor() const;
  // A screen canvas's size in its units: the screen divided by the scale factor.
  Vector2 SizeInUnits() const;
  bool IsRoot() const;

  // Between screen pixels and the canvas's units (from the bottom left of its rectangle).
  // Empty for a world canvas with no camera, or a point that misses its plane.
  std::optional<Vector2> ScreenToCanvas(Vector2 pixels) const;
  std::optional<Vector2> CanvasToScreen(Vector2 point) const;

 protected:
  // A canvas is a widget itself: one made without a rectangle gets one.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const Camera* WorldEventCamera() const;
  // Where a world canvas's object origin (its pivot) lies in its units.
  Vector2 OriginInUnits() const;
};

}  // namespace kb
