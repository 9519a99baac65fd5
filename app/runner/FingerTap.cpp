/*
 * Searches for a screen point where a tap acts on a given collider. The collider's box is
 * projected to the screen, which yields a list of points with the best first, and AimAt tries each
 * against the screen controls and then the game's own ray. The first point that passes both wins.
 * If none does, what was noted along the way becomes the reason given.
 */
#include "app/runner/FingerTap.h"

#include <algorithm>
#include <vector>

#include "core/FloatText.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "player/Raycast.h"
#include "player/Touch.h"

namespace kb {

namespace {

constexpr int kGrid = 15;  // points a side over the collider's picture on the screen

// The collider's own box (a sphere's or a capsule's bounding box), in its object's space.
void LocalBounds(const Collider& collider, Vector3& low, Vector3& high) {
  // A collider of another type than the three below keeps this half size, a box one unit wide.
  Vector3 half = Vector3::One() * 0.5f;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    half = box->size * 0.5f;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    half = Vector3::One() * sphere->radius;
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    half = Vector3::One() * capsule->radius;
    // The height includes the round ends, so a capsule is never shorter than its sphere. With
    // height 1 and radius 0.8 the half length is 0.8, not 0.5.
    const float along = std::max(capsule->height * 0.5f, capsule->radius.Get());
    (capsule->direction == 0 ? half.x : capsule->direction == 1 ? half.y : half.z) = along;
  }
  low = collider.center - half;
  high = collider.center + half;
}

// Screen points to try: the centre first, then a grid over the collider's picture, nearest
// to the centre first.
std::vector<Vector2> Candidates(const Camera& camera, const Collider& collider, Vector2 screen) {
  Vector3 low, high;
  LocalBounds(collider, low, high);
  // Starts inside out, so that a box wholly off screen stays inverted. Right of a 1280 pixel
  // screen, from.x stays 1280 while to.x is cut to 1279.5, and the test below drops the grid.
  Vector2 from{screen.x, screen.y}, to{0, 0};
  bool inFront = false;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the number picks one axis: corner 5 is binary 101, so high x, low y, high z.
    const Vector3 local{corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z};
    const Vector3 p = camera.WorldToScreenPoint(collider.Owner()->TransformPoint(local));
    // A corner behind the camera has no usable place on the screen.
    if (p.z <= 0) continue;
    inFront = true;
    from = {std::min(from.x, p.x), std::min(from.y, p.y)};
    to = {std::max(to.x, p.x), std::max(to.y, p.y)};
  }
  from = {std::max(from.x, 0.5f), std::max(from.y, 0.5f)};
  to = {std::min(to.x, screen.x - 0.5f), std::min(to.y, screen.y - 0.5f)};
  std::vector<Vector2> points;
  const Vector3 centre = camera.WorldToScreenPoint(collider.WorldCenter());
  const Vector2 middle{centre.x, centre.y};
  const bool centreShows = centre.z > 0 && middle.x >= 0 && middle.y >= 0 && middle.x <= screen.x && middle.y <= screen.y;
  if (centreShows) points.push_back(middle);
  // No usable grid: the result is the centre alone, or nothing when that is off screen too.
  if (!inFront || from.x > to.x || from.y > to.y) return points;
  std::vector<Vector2> grid;
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      // Middles of the cells, so no point lies on the edge of the picture: the fractions run from
      // about 0.033 to 0.967.
      const float u = (static_cast<float>(i) + 0.5f) / kGrid, v = (static_cast<float>(j) + 0.5f) / kGrid;
      grid.push_back({from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * v});
    }
  const Vector2 aim = centreShows ? middle : (from + to) * 0.5f;
  // A stable sort keeps points at equal distance in grid order, so equal input gives the same tap.
  std::ranges::stable_sort(grid, {}, [&](Vector2 p) { return (p - aim).Length(); });
  points.insert(points.end(), grid.begin(), grid.end());
  return points;
}

// A finger there lands on the screen's full touch area (or on no control at all).
const GameObject* ControlOver(World& world, Vector2 point) {
  const GameObject* widget = world.GetService<UiSystem>().WidgetUnder(point);
  return widget && !widget->GetComponent<Touch>() ? widget : nullptr;
}

}  // namespace

FingerAim AimAt(World& world, const Raycast& raycast, const Collider& collider) {
  const Camera* camera = raycast.CameraMain ? raycast.CameraMain.Get() : world.MainCamera();
  if (!camera) return {std::nullopt, "there is no main camera to tap through"};
  const std::vector<Vector2> points = Candidates(*camera, collider, world.ScreenSize());
  if (points.empty()) return {std::nullopt, "it is not on screen"};
  // These three keep the first obstacle of each kind, which belongs to the point nearest the aim.
  std::optional<float> beyondReach;
  const GameObject* hitInstead = nullptr;
  const GameObject* control = nullptr;
  for (const Vector2 point : points) {
    if (const GameObject* over = ControlOver(world, point)) {
      if (!control) control = over;
      // A covered point is not cast at all, as the finger would land on the control.
      continue;
    }
    const Ray ray = camera->ScreenPointToRay(point);
    const auto hit = raycast.Cast(ray, raycast.maxRayDistance);
    if (hit && hit->collider == &collider) return {point, {}};
    if (hit && !hitInstead) hitInstead = hit->Object();
    // Something nearer takes the tap here, so the question of reach does not arise.
    if (hit) continue;
    // Nothing within reach: a second, longer cast tells an object that is too far away from one
    // the ray cannot meet.
    const auto far = raycast.Cast(ray, PhysicsWorld::kMaxRayDistance);
    if (far && far->collider == &collider && !beyondReach) beyondReach = far->distance;
  }
  if (beyondReach)
    return {std::nullopt, "it is out of reach (" + FloatText(*beyondReach) + " m from the camera, the reach is " +
                              FloatText(raycast.maxRayDistance) + " m)"};
  if (hitInstead) return {std::nullopt, "the tap hits " + hitInstead->Path() + " instead"};
  if (control) return {std::nullopt, "it is covered by " + control->Path()};
  return {std::nullopt, "the tap ray does not meet it (its layer is not tapped)"};
}

}  // namespace kb
