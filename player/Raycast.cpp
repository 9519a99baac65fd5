/*
 * Turns a tap into an action on the thing under the finger. Touch() picks the finger, builds a
 * camera ray, and Cast() looks for a lit highlight before asking the physics scene. Dispatch()
 * then branches on the tag of the hit object: an interactable is run, and a sticker surface
 * receives the sticker that the laptop or the active table holds ready. Taps handed over by the
 * world's tap handler enter at Dispatch() directly. lastHit links the steps, since spawnSticker()
 * reads the point and surface from it.
 */
#include "player/Raycast.h"

#include <cmath>
#include <limits>

#include "custom/CustomLinks.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "player/Interactable.h"
#include "player/OutlineActivity.h"

namespace kb {

KB_REGISTER_COMPONENT(Raycast);

namespace {
// Where the ray enters the box (the slab test in the box's own space, where a point's
// parameter along the ray is the same as in the world); none when it misses or starts inside.
std::optional<float> RayMeetsBox(const Ray& ray, const BoxCollider& box) {
  const GameObject& object = *box.Owner();
  const Vector3 origin = object.InverseTransformPoint(ray.origin);
  // Transforming two points and subtracting cancels the object's translation but keeps its
  // rotation and scale. The result is deliberately not normalised: the parameter then counts
  // lengths of the world direction, so it is a distance only when ray.direction has unit length.
  const Vector3 direction = object.InverseTransformPoint(ray.origin + ray.direction) - origin;
  const Vector3 low = box.center - box.size * 0.5f, high = box.center + box.size * 0.5f;
  // Starting at 0 discards boxes behind the origin, whose exit is negative. For a box from -1 to 1
  // on each axis and a ray from x = -3 along +x, the x slab gives 2 and 4, the parallel axes pass,
  // and the result is 2.
  float enter = 0, leave = std::numeric_limits<float>::max();
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
  const float lo[3] = {low.x, low.y, low.z}, hi[3] = {high.x, high.y, high.z};
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces cannot be divided by its direction; it misses if the
    // origin lies outside the slab, else the axis sets no limit.
    if (std::abs(d[axis]) < 1e-12f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t0 = (lo[axis] - o[axis]) / d[axis], t1 = (hi[axis] - o[axis]) / d[axis];
    // A ray going down the axis meets the high face first: from 3 with direction -1, faces -1 and
    // 1 give 4 and 2, swapped to 2 and 4.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return std::nullopt;
  }
  // From inside the box the entry stays at 0, which counts as no hit.
  if (enter <= 0) return std::nullopt;
  return enter;
}
}  // namespace

void Raycast::OnStart() {
  instance = this;
  if (!CameraMain) CameraMain = GetWorld()->MainCamera();
  if (!TableManager) TableManager = TableManagerBase::instance.Get();
  // The handler outlives this call, so it holds a reference and tests it before each dispatch.
  GetWorld()->SetTapHandler([self = Ref<Raycast>(this)](const RaycastHit& hit) {
    if (self) self->Dispatch(hit);
  });
}

void Raycast::OnDestroy() {
  // If another Raycast has started since, the handler is its own and must stay.
  if (instance == this) GetWorld()->SetTapHandler(nullptr);
}

// A scene with a screen's touch area taps through its Touch component. Without one, a
// finger going down on no widget taps. A tap that hid the touch area (opening a view) has
// been cast already in this frame: the same finger does not tap again.
void Raycast::OnUpdate() {
  if (castFrame_ == GetWorld()->GetTime().FrameCount()) return;
  const UiSystem& ui = GetWorld()->GetService<UiSystem>();
  // One call to Touch() serves the whole frame, so the loop ends at the first finger that
  // qualifies.
  for (const kb::TouchPoint& touch : GetWorld()->GetInput().Touches())
    if (touch.phase == TouchPhase::Began && !ui.IsOverWidget(touch.fingerId)) {
      Touch();
      return;
    }
}

void Raycast::Touch() {
  const auto& touches = GetWorld()->GetInput().Touches();
  if (touches.empty()) return;
  // With finger 0 held and finger 1 just down, the id becomes 1 and lastTouch takes finger 1. If
  // no current touch has the remembered id, lastTouch keeps its earlier value.
  for (const kb::TouchPoint& touch : touches) {
    if (touch.phase == TouchPhase::Began) lastFingerIndex = touch.fingerId;
    if (touch.fingerId == lastFingerIndex) lastTouch = touch;
  }
  if (!CameraMain) {
    Log::Warning("Raycast: no main camera");
    return;
  }
  lastRay = CameraMain->ScreenPointToRay(lastTouch.position);
  ++castCount;
  castFrame_ = GetWorld()->GetTime().FrameCount();
  // A miss empties lastHit, so the result of an older tap is not left behind.
  lastHit = Cast(lastRay, maxRayDistance);
  if (lastHit) Dispatch(*lastHit);
}

std::optional<RaycastHit> Raycast::Cast(const Ray& ray, float reach) const {
  if (auto highlight = NearestLitHighlight(ray, reach)) return highlight;
  return GetWorld()->Physics().Raycast(ray, reach, static_cast<std::uint32_t>(layer));
}

// The highlights of both outline lists that show, met by the ray on the layers it sees.
std::optional<RaycastHit> Raycast::NearestLitHighlight(const Ray& ray, float reach) const {
  const OutlineActivity* outlines = OutlineActivity::instance.Get();
  if (!outlines) return std::nullopt;
  std::optional<RaycastHit> nearest;
  // Only the box colliders of a highlight are tested. The strict comparison keeps the first of two
  // equal distances, so the install list wins a tie.
  for (const auto* list : {&outlines->outlinesInScene_Install, &outlines->outlinesInScene_Remove})
    for (const Ref<GameObject>& highlight : *list) {
      if (!highlight || !highlight->ActiveInHierarchy() || !(static_cast<std::uint32_t>(layer) & (1u << highlight->layer)))
        continue;
      for (BoxCollider* box : highlight->GetComponents<BoxCollider>()) {
        if (!box->IsActiveAndEnabled()) continue;
        const std::optional<float> distance = RayMeetsBox(ray, *box);
        if (distance && *distance <= reach && (!nearest || *distance < nearest->distance))
          nearest = RaycastHit{box, ray.origin + ray.direction * *distance, {}, *distance};
      }
    }
  return nearest;
}

TableBase* Raycast::ActiveTable() const {
  TableManagerBase* manager = TableManager ? TableManager.Get() : TableManagerBase::instance.Get();
  return manager ? manager->GetActiveTable() : nullptr;
}

void Raycast::Dispatch(const RaycastHit& hit) {
  // Needed for hits that come from the tap handler, because spawnSticker() works from lastHit and
  // not from an argument.
  lastHit = hit;
  GameObject* object = hit.Object();
  if (!object) return;
  if (object->tag == "Interactable") {
    if (Interactable* interactable = object->GetComponent<Interactable>()) interactable->Hit();
    else Log::Warning("Raycast: " + object->Path() + " is tagged Interactable but has no Interactable");
    return;
  }
  if (object->tag != "StickerSurface") return;

  LaptopBase* laptop = LaptopBase::instance.Get();
  GameObject* sticker = nullptr;
  std::string name;
  // The laptop goes before the table. Clearing WaitForSticker makes this a single placement: the
  // next tap on a surface falls through to the table.
  if (laptop && laptop->WaitForSticker && laptop->StickerObject) {
    if (laptop->stickerSurface) laptop->stickerSurface->SetSurfaceActivity(false);
    sticker = laptop->StickerObject.Get();
    name = laptop->StickerName;
    laptop->WaitForSticker = false;
  } else if (TableBase* table = ActiveTable()) {
    table->SetStickersSurfaceActivity(false, "", nullptr);
    sticker = table->StickerObject.Get();
    name = table->StickerName;
  }
  if (!sticker) {
    Log::Warning("Raycast: no sticker is waiting to be placed on " + object->Path());
    return;
  }
  spawnSticker(sticker, name);
}

// Needs a non-null template and a lastHit that Dispatch() has just set; the surface is looked up
// on the hit object itself.
void Raycast::spawnSticker(GameObject* stickerObject, const std::string& stickername) {
  GameObject* object = lastHit ? lastHit->Object() : nullptr;
  auto* surface = object ? object->GetComponent<StickerSurfaceBase>() : nullptr;
  if (!surface) {
    Log::Warning("Raycast: the tapped object has no sticker surface");
    return;
  }
  World& world = *GetWorld();
  GameObject* copy = world.Instantiate(*stickerObject);
  if (!copy) return;
  // The hit point is a world position, so it is set before parenting. The offset is added
  // afterwards, in the parent's space: a local (1, 0, 0) with a template position of (0, 0.01, 0)
  // ends at (1, 0.01, 0).
  copy->SetPosition(lastHit->point);
  copy->SetParent(surface->StickerParent(), true);
  // The template's own position is an offset from the surface.
  copy->SetLocalPosition(copy->LocalPosition() + stickerObject->Position());
  copy->SetLocalEulerAngles(surface->Rotation);
  copy->SetLocalScale(stickerObject->LocalScale() * surface->Scale);
  surface->SetStickerChanger(stickername, copy);
  surface->StickerInstallAnimation(copy, true);
}

}  // namespace kb
