#pragma once
// The tap dispatch: a physics ray from the main camera through the newest finger, up to
// the reach; an "Interactable" collider runs its actions, a "StickerSurface" takes the
// sticker waiting to be placed. A lit highlight is drawn through whatever stands in front
// of it, so the ray takes the nearest lit highlight it meets before the first collider.

#include <string>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "workshop/TableLinks.h"

namespace kb {

class Raycast final : public Component {
  KB_COMPONENT(Raycast)
 public:
  static inline Ref<Raycast> instance;

  Ref<Camera> CameraMain;  // the main camera when the game starts, unless set
  Ref<TableManagerBase> TableManager;
  int layer = -1;  // layer mask of the ray
  float maxRayDistance = 3.6f;
  int lastFingerIndex = 0;
  kb::TouchPoint lastTouch;
  std::optional<RaycastHit> lastHit;
  Ray lastRay;
  int castCount = 0;  // rays cast by the dispatch so far: a driver can tell its tap arrived

  // What a tap along the ray acts on within the reach: the nearest lit highlight the ray
  // meets, else the first collider it hits.
  std::optional<RaycastHit> Cast(const Ray& ray, float reach) const;

  // Follows the finger that began last and casts the ray through it.
  void Touch();
  // What a hit collider does with the tap, by its tag.
  void Dispatch(const RaycastHit& hit);
  // Puts a copy of the sticker at the hit point on the hit sticker surface.
  void spawnSticker(GameObject* stickerObject, const std::string& stickername);

  void Fields(FieldVisitor& v) override {
    v.Field("CameraMain", CameraMain);
    v.Field("TableManager", TableManager);
    v.Field("layer", layer);
    v.Field("maxRayDistance", maxRayDistance);
    v.Method("Touch", this, &Raycast::Touch);
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  TableBase* ActiveTable() const;
  std::optional<RaycastHit> NearestLitHighlight(const Ray& ray, float reach) const;

  std::uint64_t castFrame_ = ~std::uint64_t{0};  // the frame of the last cast
};

}  // namespace kb
