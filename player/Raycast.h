#pragma once
// The tap dispatch: a physics ray from the main camera through the newest finger, up to
// the reach; an "Interactable" collider runs its actions, a "StickerSurface" takes the
// sticker waiting to be placed.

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
};

}  // namespace kb
