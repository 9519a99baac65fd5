/*
 * Works out how many pixels one canvas unit covers and converts points between screen pixels and
 * canvas units. In screen space both conversions only scale by ScaleFactor; in world space they go
 * through a camera and the canvas's plane, and return nothing when the point cannot be mapped.
 * While enabled, the canvas is registered with the world's UiSystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenOrientation.h"
#include "engine/ui/UiSystem.h"

namespace kb {

std::span<const std::string_view> EnumNames(RenderMode) {
  static constexpr std::array<std::string_view, 2> kNames = {"ScreenSpace", "WorldSpace"};
  return kNames;
}

std::span<const std::string_view> EnumNames(ScaleMode) {
  static constexpr std::array<std::string_view, 2> kNames = {"ConstantPixelSize", "ScaleWithScreenSize"};
  return kNames;
}

std::span<const std::string_view> EnumNames(ScreenMatchMode) {
  static constexpr std::array<std::string_view, 3> kNames = {"MatchWidthOrHeight", "Expand", "Shrink"};
  return kNames;
}

void Canvas::Fields(FieldVisitor& v) {
  v.Field("renderMode", renderMode);
  v.Field("sortingOrder", sortingOrder);
  v.Field("interactable", interactable);
  v.Field("scaleMode", scaleMode);
  v.Field("referenceResolution", referenceResolution);
  v.Field("turnsWithScreen", turnsWithScreen);
  v.Field("screenMatchMode", screenMatchMode);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("scaleFactor", scaleFactor);
  v.Field("eventCamera", eventCamera);
  v.Method("SetInteractable", this, &Canvas::SetInteractable);
}

float Canvas::ScaleFactor() const {
  const World* world = GetWorld();
  if (renderMode == RenderMode::WorldSpace || !world) return 1;
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  const Vector2 screen = world->ScreenSize();
  Vector2 reference = referenceResolution;
  // Only the local copy turns: a 1280x720 reference on a 720x1280 screen becomes 720x1280 and
  // gives a scale of 1.
  if (turnsWithScreen && IsPortrait(screen) != IsPortrait(reference)) std::swap(reference.x, reference.y);
  // The logarithms below need positive ratios.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blending in logarithms makes doubling and halving cancel out. For an 800x600 reference on a
  // 1600x600 screen these are 1 and 0: Expand gives 1, Shrink 2, and a match of 0.5 about 1.41.
  const float byWidth = std::log2(screen.x / reference.x);
  const float byHeight = std::log2(screen.y / reference.y);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::exp2(std::min(byWidth, byHeight));
    case ScreenMatchMode::Shrink: return std::exp2(std::max(byWidth, byHeight));
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

Vector2 Canvas::SizeInUnits() const {
  const World* world = GetWorld();
  return world ? world->ScreenSize() / ScaleFactor() : Vector2{};
}

bool Canvas::IsRoot() const {
  const RectTransform* rect = Owner()->GetComponent<RectTransform>();
  return !rect || !rect->ParentRect();
}

const Camera* Canvas::WorldEventCamera() const {
  if (const Camera* camera = eventCamera.Get()) return camera;
  return GetWorld() ? GetWorld()->MainCamera() : nullptr;
}

// Canvas points count from the rectangle's corner, local points from its pivot. A 400x200 canvas
// with its pivot at 0.5, 0.5 gives (200, 100), so local (-200, -100) becomes canvas (0, 0).
Vector2 Canvas::OriginInUnits() const {
  const RectTransform* rect = Owner()->GetComponent<RectTransform>();
  return rect ? Vector2{rect->sizeDelta.x * rect->pivot.x, rect->sizeDelta.y * rect->pivot.y} : Vector2{};
}

std::optional<Vector2> Canvas::ScreenToCanvas(Vector2 pixels) const {
  if (renderMode == RenderMode::ScreenSpace) return pixels / ScaleFactor();
  const Camera* camera = WorldEventCamera();
  if (!camera) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(pixels);
  const GameObject& self = *Owner();
  const Vector3 normal = self.Forward();
  const float facing = Dot(normal, ray.direction);
  // A ray almost parallel to the canvas has no usable crossing, and the division below would blow
  // up.
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  const float distance = Dot(self.Position() - ray.origin, normal) / facing;
  // The plane lies behind the ray's start. The sign of facing cancels out in the division, so the
  // canvas can be hit from either side.
  if (distance < 0) return std::nullopt;
  const Vector3 local = self.InverseTransformPoint(ray.origin + ray.direction * distance);
  return Vector2{local.x, local.y} + OriginInUnits();
}

std::optional<Vector2> Canvas::CanvasToScreen(Vector2 point) const {
  if (renderMode == RenderMode::ScreenSpace) return point * ScaleFactor();
  const Camera* camera = WorldEventCamera();
  if (!camera) return std::nullopt;
  // Undoes the corner offset that ScreenToCanvas adds, since TransformPoint expects pivot-based
  // coordinates.
  const Vector2 local = point - OriginInUnits();
  const Vector3 screen = camera->WorldToScreenPoint(Owner()->TransformPoint({local.x, local.y, 0}));
  if (screen.z <= 0) return std::nullopt;
  return Vector2{screen.x, screen.y};
}

void Canvas::OnCreate() {
  if (!Owner()->GetComponent<RectTransform>()) Owner()->AddComponent<RectTransform>();
}

// OnDisable must undo this, as UiSystem is handed the canvas itself.
void Canvas::OnEnable() { GetWorld()->GetService<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() { GetWorld()->GetService<UiSystem>().RemoveCanvas(*this); }

}  // namespace kb
