#pragma once
// Fitting what an orbit camera looks at into its picture: a sphere round the body's
// colliders, kept whole from every angle, in the part of the screen that the page's controls
// leave free, so the controls stand beside the body and never over it.

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiGeometry.h"

namespace kb {

struct FrameSphere {
  Vector3 centre;
  float radius = 0;
};

struct FramePlan {
  float distance = 0;  // from the sphere's centre to the camera
  // Where the free area's centre is, from the screen's centre, in tangents of the view
  // angle (x to the right, y up): the camera moves by minus this times the distance.
  Vector2 offset;
};

// Round every box collider under the object, hidden ones too (a case hides its tap collider
// while its view is open); none when there is none.
std::optional<FrameSphere> BoundingSphere(const GameObject& object);

// The largest rectangle of the screen beside the controls' rectangles (the children of
// `controls`), a margin away from them; the whole screen without controls.
UiRect FreeScreenArea(Vector2 screen, const GameObject* controls);

// The distance at which the sphere fills the free area but for a margin, seen through a
// camera with this vertical field of view (degrees).
FramePlan PlanFrame(const FrameSphere& sphere, float verticalFov, Vector2 screen, const UiRect& free);

}  // namespace kb
