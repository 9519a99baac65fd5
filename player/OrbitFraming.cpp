/*
 * Works out where an orbit camera has to stand. BoundingSphere gives the size of the body,
 * FreeScreenArea the part of the screen beside the controls, and PlanFrame combines the two into a
 * distance and a sideways offset. The functions keep no state.
 */
#include "player/OrbitFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"

namespace kb {

namespace {
constexpr float kControlMargin = 16;  // pixels between the picture's area and a control
constexpr float kFill = 0.9f;         // share of the free area's smaller side the sphere spans
constexpr float kDegrees = 3.14159265f / 180;
}  // namespace

std::optional<FrameSphere> BoundingSphere(const GameObject& object) {
  constexpr float kBig = std::numeric_limits<float>::max();
  Vector3 low{kBig, kBig, kBig}, high{-kBig, -kBig, -kBig};
  bool any = false;
  for (const BoxCollider* box : object.GetComponentsInChildren<BoxCollider>(true)) {
    // The three bits of corner pick the sign of x, y and z. Each corner is transformed singly, so
    // rotated boxes are covered too.
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 half = box->size * 0.5f;
      const Vector3 local = box->center + Vector3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                  corner & 4 ? half.z : -half.z};
      const Vector3 p = box->Owner()->TransformPoint(local);
      low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    any = true;
  }
  if (!any) return std::nullopt;
  // The sphere goes round the world-aligned box of all corners: a unit cube gives half its
  // diagonal, about 0.87.
  return FrameSphere{(low + high) * 0.5f, Distance(low, high) * 0.5f};
}

UiRect FreeScreenArea(Vector2 screen, const GameObject* controls) {
  const UiRect whole{0, 0, screen.x, screen.y};
  if (!controls) return whole;
  // The block starts inside out, so the first control sets all four edges.
  float x0 = screen.x, y0 = screen.y, x1 = 0, y1 = 0;
  bool any = false;
  for (std::size_t i = 0; i < controls->ChildCount(); ++i) {
    const RectTransform* rect = controls->Child(i)->GetComponent<RectTransform>();
    if (!rect) continue;
    const UiRect r = rect->Rect();
    x0 = std::min(x0, r.x - kControlMargin);
    y0 = std::min(y0, r.y - kControlMargin);
    x1 = std::max(x1, r.x + r.width + kControlMargin);
    y1 = std::max(y1, r.y + r.height + kControlMargin);
    any = true;
  }
  if (!any) return whole;
  // Left of, right of, below and above the controls' block.
  const std::array<UiRect, 4> sides = {UiRect{0, 0, x0, screen.y}, UiRect{x1, 0, screen.x - x1, screen.y},
                                       UiRect{0, 0, screen.x, y0}, UiRect{0, y1, screen.x, screen.y - y1}};
  // The strip with the largest smaller side wins. On a 1920 x 1080 screen with controls at x 1500
  // to 1900 and y 100 to 500, the left strip is 1484 x 1080 and beats the one above, 1920 x 564.
  return *std::ranges::max_element(sides, {}, [](const UiRect& r) { return std::min(r.width, r.height); });
}

FramePlan PlanFrame(const FrameSphere& sphere, float verticalFov, Vector2 screen, const UiRect& free) {
  const float halfHeight = std::max(screen.y, 1.0f) * 0.5f;
  const float tangent = std::tan(verticalFov * 0.5f * kDegrees);
  // The lower limit of one pixel keeps the angle above zero, and so the division by its sine
  // finite.
  const float fits = std::max(std::min(free.width, free.height), 1.0f) * 0.5f * kFill;
  const float angle = std::atan(tangent * fits / halfHeight);
  const Vector2 centre = free.Center();
  // Sine, not tangent, because the outermost sight line touches the sphere at a right angle to its
  // radius. With a 60 degree view and a free side of the full screen height, the distance is about
  // 2.17 radii.
  return {sphere.radius / std::sin(angle),
          {(centre.x - screen.x * 0.5f) / halfHeight * tangent, (centre.y - screen.y * 0.5f) / halfHeight * tangent}};
}

}  // namespace kb
