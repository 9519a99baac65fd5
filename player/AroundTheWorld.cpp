#include "player/AroundTheWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace kb {

KB_REGISTER_COMPONENT(AroundTheWorld);

void AroundTheWorld::Fields(FieldVisitor& v) {
  v.Field("CameraTarget", CameraTarget);
  v.Field("ResetTransform", ResetTransform);
  v.Field("NeedRotation", NeedRotation);
  v.Field("StartRotationOffset", StartRotationOffset);
  v.Field("xSpeed", xSpeed);
  v.Field("ySpeed", ySpeed);
  v.Field("yMinLimit", yMinLimit);
  v.Field("yMaxLimit", yMaxLimit);
  v.Field("InvertX", InvertX);
  v.Field("InvertY", InvertY);
  v.Field("SavePosition", SavePosition);
  v.Field("FixedDistanceValue", FixedDistanceValue);
  v.Field("NeedCollision", NeedCollision);
  v.Field("CollisionOffset", CollisionOffset);
  v.Field("CollisionLayers", CollisionLayers);
  v.Field("CollisionIgnore", CollisionIgnore);
  v.Field("FrameObject", FrameObject);
  v.Field("ScreenControls", ScreenControls);
  v.Field("NeedZoom", NeedZoom);
  v.Field("zoomSpeed", zoomSpeed);
  v.Field("zoomVelocity", zoomVelocity);
  v.Field("maxZoomDistance", maxZoomDistance);
  v.Field("minZoomDistance", minZoomDistance);
  v.Field("NeedOffset", NeedOffset);
  v.Field("targetOffset", targetOffset);
  v.Field("maximumOffset", maximumOffset);
  v.Field("offsetSpeed", offsetSpeed);
  v.Method("ResetPosition", this, &AroundTheWorld::ResetPosition);
}

float AroundTheWorld::StartDistance() const {
  return SavePosition ? Distance(ResetPlace().Position(), Target().Position()) : FixedDistanceValue;
}

// The drag angles are the view's own yaw and pitch, signed, so the first frame keeps the
// camera where it stands whichever way it faces; pitch is brought into -180..180 for the limits.
void AroundTheWorld::DragsFrom(const GameObject& axes) {
  const Vector3 angles = axes.EulerAngles();
  xDrag = angles.y + StartRotationOffset.x;
  yDrag = (angles.x > 180 ? angles.x - 360 : angles.x) + StartRotationOffset.y;
}

// The camera starts from where it stands, so its first distance is its own.
void AroundTheWorld::Initialization() {
  if (!CameraTarget) {
    Log::Error("Target Is NULL");
    CameraTarget = Owner();
  }
  currentPosition = Owner()->Position();
  currentZoomDistance = SavePosition ? Distance(currentPosition, Target().Position()) : FixedDistanceValue;
  targetDistance = StartDistance();
  calculateRotation = currentRotation = targetRotation = ResetPlace().Rotation();
  calculateZoomSpeed = zoomSpeed * 0.0025f;
  calculateXSpeed = static_cast<float>(xSpeed) * 0.02f;
  calculateYSpeed = static_cast<float>(ySpeed) * 0.02f;
  DragsFrom(*Owner());
  Frame();
}

void AroundTheWorld::ResetPosition() {
  GameObject& place = ResetPlace();
  Owner()->SetPosition(place.Position());
  currentZoomDistance = targetDistance = StartDistance();
  currentPosition = place.Position();
  currentRotation = place.Rotation();
  DragsFrom(place);
  Frame();
}

// Again whenever the screen turns between landscape and portrait.
void AroundTheWorld::Frame() {
  framedScreen_ = GetWorld()->ScreenSize();
  frameSphere = FrameObject ? BoundingSphere(*FrameObject) : std::nullopt;
  if (!frameSphere) return;
  framePlan = PlanFrame(*frameSphere, FieldOfView(), framedScreen_, FreeScreenArea(framedScreen_, ScreenControls.Get()));
  currentZoomDistance = targetDistance = std::clamp(framePlan.distance, minZoomDistance, maxZoomDistance);
}

float AroundTheWorld::FieldOfView() const {
  if (const auto* camera = Owner()->GetComponent<Camera>()) return camera->fieldOfView;
  if (const auto* camera = Owner()->GetComponent<VirtualCamera>()) return camera->fieldOfView;
  return 60;
}

bool AroundTheWorld::ClickedOnUi() const {
  const auto& touches = GetWorld()->GetInput().Touches();
  if (touches.empty()) return false;
  for (const UiHit& hit : GetWorld()->GetService<UiSystem>().RaycastAll(touches.front().position))
    if (hit.object && hit.object->layer == kScreenControlLayer && hit.object->name != "Touch") return true;
  return false;
}

// The secondary mouse button drags the view sideways and up, within the maximum offset.
void AroundTheWorld::DragOffset() {
  const Input& input = GetWorld()->GetInput();
  if (input.SecondaryButtonDown()) {
    FirstPosition = input.PointerPosition();
    lastOffset = targetOffset;
  }
  if (!input.SecondaryButton()) return;
  const Vector2 delta = input.PointerPosition() - FirstPosition;
  targetOffset = lastOffset + Owner()->Right() * (delta.x * offsetSpeed) + Owner()->Up() * (delta.y * offsetSpeed);
}

void AroundTheWorld::CheckMaximumOffset() {
  targetOffset = {std::clamp(targetOffset.x, -maximumOffset.x, maximumOffset.x),
                  std::clamp(targetOffset.y, -maximumOffset.y, maximumOffset.y),
                  std::clamp(targetOffset.z, -maximumOffset.z, maximumOffset.z)};
}

void AroundTheWorld::OnUpdate() {
  const float deltaTime = GetWorld()->GetTime().DeltaTime();
  if (FrameObject && GetWorld()->ScreenSize() != framedScreen_) Frame();
  Pinch(deltaTime);
  if (NeedRotation) Rotate(deltaTime);
  if (NeedOffset) {
    DragOffset();
    CheckMaximumOffset();
    currentPosition = currentPosition - targetOffset;
  }
  if (NeedCollision) KeepOutOfWalls();
  Owner()->SetPosition(currentPosition);
}

void AroundTheWorld::Pinch(float deltaTime) {
  const auto& touches = GetWorld()->GetInput().Touches();
  if (touches.size() != 2 || !NeedZoom || ClickedOnUi()) return;
  const float before = (touches[0].position - touches[0].deltaPosition - (touches[1].position - touches[1].deltaPosition)).Length();
  const float now = (touches[0].position - touches[1].position).Length();
  targetDistance += (before - now) * deltaTime * calculateZoomSpeed * std::abs(targetDistance);
}

void AroundTheWorld::Rotate(float deltaTime) {
  const auto& touches = GetWorld()->GetInput().Touches();
  if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved && !ClickedOnUi()) {
    const Vector2 move = touches[0].deltaPosition;
    xDrag += calculateXSpeed * move.x * (InvertX ? -1.0f : 1.0f);
    yDrag += calculateYSpeed * move.y * (InvertY ? 1.0f : -1.0f);
    if (yDrag < -360) yDrag += 360;
    if (yDrag > 360) yDrag -= 360;
    yDrag = std::clamp(yDrag, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  }
  targetRotation = Quaternion::Euler(yDrag, xDrag, 0);
  calculateRotation = Slerp(Owner()->Rotation(), targetRotation, std::clamp(deltaTime * zoomVelocity, 0.0f, 1.0f));
  Owner()->SetRotation(calculateRotation);
  targetDistance = std::clamp(targetDistance, minZoomDistance, maxZoomDistance);
  currentZoomDistance += (targetDistance - currentZoomDistance) * std::clamp(deltaTime * zoomVelocity, 0.0f, 1.0f);
  currentPosition = Pivot() - (calculateRotation * Vector3::Forward()) * currentZoomDistance;
  // The framed body's picture sits in the middle of the screen's free area.
  if (frameSphere)
    currentPosition = currentPosition - (calculateRotation * Vector3{framePlan.offset.x, framePlan.offset.y, 0}) * currentZoomDistance;
}

// The player's body (and what it carries) stands between the table and its orbit camera
// whenever the view opens from the table's edge: the camera passes through it.
bool AroundTheWorld::IsPlayersOwn(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o->tag == "Player") return true;
  return false;
}

// A wall between the target and the camera puts the camera on that line, in front of it.
// What the camera orbits (the case on the table and its parts) is no wall: the line goes on
// past it, or the camera would be pulled inside the case by its own covers.
void AroundTheWorld::KeepOutOfWalls() {
  constexpr int kMostSkipped = 32;   // parts of the target passed before giving up
  constexpr float kPastHit = 0.001f;  // metres: the next cast starts just beyond a skipped part
  const Vector3 from = Pivot();
  const Vector3 direction = (currentPosition - from).Normalized();
  const float length = Distance(from, currentPosition);
  float travelled = 0;
  for (int skipped = 0; skipped <= kMostSkipped && travelled < length; ++skipped) {
    const auto hit = GetWorld()->Physics().LineCast(from + direction * travelled, currentPosition,
                                                    static_cast<std::uint32_t>(CollisionLayers), false);
    if (!hit) return;
    GameObject* object = hit->Object();
    const GameObject* orbited = CollisionIgnore ? CollisionIgnore.Get() : &Target();
    if (object == orbited || object->IsChildOf(orbited) || IsPlayersOwn(*object)) {
      travelled += hit->distance + kPastHit;
      continue;
    }
    const std::string& tag = object->tag;
    if (tag == "Interactable" || tag == "StickerSurface" || tag == "Stay") return;
    const float distance = travelled + hit->distance;
    const float keep = CollisionOffset > 0 ? distance / CollisionOffset : distance;
    currentPosition = from + direction * keep;
    return;
  }
}

}  // namespace kb
