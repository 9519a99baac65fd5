#include "player/Raycast.h"

#include "custom/CustomLinks.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "player/Interactable.h"

namespace kb {

KB_REGISTER_COMPONENT(Raycast);

void Raycast::OnStart() {
  instance = this;
  if (!CameraMain) CameraMain = GetWorld()->MainCamera();
  if (!TableManager) TableManager = TableManagerBase::instance.Get();
  GetWorld()->SetTapHandler([self = Ref<Raycast>(this)](const RaycastHit& hit) {
    if (self) self->Dispatch(hit);
  });
}

void Raycast::OnDestroy() {
  if (instance == this) GetWorld()->SetTapHandler(nullptr);
}

// A scene with a screen's touch area taps through its Touch component. Without one, a
// finger going down on no widget taps.
void Raycast::OnUpdate() {
  const UiSystem& ui = GetWorld()->GetService<UiSystem>();
  for (const kb::TouchPoint& touch : GetWorld()->GetInput().Touches())
    if (touch.phase == TouchPhase::Began && !ui.IsOverWidget(touch.fingerId)) {
      Touch();
      return;
    }
}

void Raycast::Touch() {
  const auto& touches = GetWorld()->GetInput().Touches();
  if (touches.empty()) return;
  for (const kb::TouchPoint& touch : touches) {
    if (touch.phase == TouchPhase::Began) lastFingerIndex = touch.fingerId;
    if (touch.fingerId == lastFingerIndex) lastTouch = touch;
  }
  if (!CameraMain) {
    Log::Warning("Raycast: no main camera");
    return;
  }
  lastRay = CameraMain->ScreenPointToRay(lastTouch.position);
  lastHit = GetWorld()->Physics().Raycast(lastRay, maxRayDistance, static_cast<std::uint32_t>(layer));
  if (lastHit) Dispatch(*lastHit);
}

TableBase* Raycast::ActiveTable() const {
  TableManagerBase* manager = TableManager ? TableManager.Get() : TableManagerBase::instance.Get();
  return manager ? manager->GetActiveTable() : nullptr;
}

void Raycast::Dispatch(const RaycastHit& hit) {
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
