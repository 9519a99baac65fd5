/*
 * Drives the main camera from the virtual cameras once per frame. Cameras and brains add
 * themselves to their world's CameraService when enabled and leave it when disabled; its frame
 * hook gathers the active cameras and passes them to each brain's Follow, which picks one and
 * blends towards it.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(VirtualCamera);
KB_REGISTER_COMPONENT(CameraBrain);

namespace {
// Starts and ends with zero slope: 0.25 gives 0.15625, 0.5 gives 0.5.
float EaseInOut(float t) { return t * t * (3 - 2 * t); }

template <class T>
void RemoveRef(std::vector<Ref<T>>& list, const T& item) {
  // Also drops references whose object is gone. Add calls this first, so an item is never listed
  // twice.
  std::erase_if(list, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}
}  // namespace

void VirtualCamera::OnEnable() {
  CameraService& service = GetWorld()->GetService<CameraService>();
  // The number grows with each activation, so a camera enabled again wins ties over equals enabled
  // earlier.
  activatedAt_ = service.NextActivation();
  service.Add(*this);
}

void VirtualCamera::OnDisable() { GetWorld()->GetService<CameraService>().Remove(*this); }

void CameraBrain::OnEnable() { GetWorld()->GetService<CameraService>().Add(*this); }

void CameraBrain::OnDisable() { GetWorld()->GetService<CameraService>().Remove(*this); }

void CameraBrain::Follow(const std::vector<VirtualCamera*>& candidates, float deltaTime) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* camera : candidates)
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->ActivatedAt() > best->ActivatedAt()))
      best = camera;
  GameObject& self = *Owner();
  Camera* lens = self.GetComponent<Camera>();
  if (best != live_.Get()) {
    // A change with no camera live before is a cut: there is nothing to blend from.
    const bool cut = !live_ || defaultBlendTime <= 0;
    live_ = best;
    // The blend starts from the current pose, so a change in the middle of a blend continues
    // without a jump.
    fromPosition_ = self.Position();
    fromRotation_ = self.Rotation();
    fromFieldOfView_ = lens ? lens->fieldOfView : 60;
    blendElapsed_ = 0;
    blendTime_ = cut ? 0 : defaultBlendTime;
  }
  // By now live_ is null too, so the next camera to appear is cut to.
  if (!best) return;
  blendElapsed_ = std::min(blendElapsed_ + deltaTime, blendTime_);
  // After a cut blendTime_ is 0, and t is 1 at once instead of 0 / 0.
  const float t = blendTime_ > 0 ? EaseInOut(blendElapsed_ / blendTime_) : 1.0f;
  GameObject& target = *best->Owner();
  // The target's pose is read anew each frame, so a moving virtual camera is tracked during and
  // after the blend.
  self.SetPosition(Lerp(fromPosition_, target.Position(), t));
  self.SetRotation(Slerp(fromRotation_, target.Rotation(), t));
  if (lens) lens->fieldOfView = fromFieldOfView_ + (best->fieldOfView - fromFieldOfView_) * t;
}

CameraService::CameraService(World& world) : world_(world) {
  world_.AddFrameHook([this] { Update(); });
}

void CameraService::Add(VirtualCamera& camera) {
  RemoveRef(cameras_, camera);
  cameras_.emplace_back(&camera);
}

void CameraService::Remove(VirtualCamera& camera) { RemoveRef(cameras_, camera); }

void CameraService::Add(CameraBrain& brain) {
  RemoveRef(brains_, brain);
  brains_.emplace_back(&brain);
}

void CameraService::Remove(CameraBrain& brain) { RemoveRef(brains_, brain); }

void CameraService::Update() {
  std::vector<VirtualCamera*> live;
  for (const Ref<VirtualCamera>& camera : cameras_)
    if (camera && camera->IsActiveAndEnabled()) live.push_back(camera.Get());
  const float delta = world_.GetTime().DeltaTime();
  // Copied: a brain may be switched off while others follow.
  const std::vector<Ref<CameraBrain>> brains = brains_;
  for (const Ref<CameraBrain>& brain : brains)
    if (brain) brain->Follow(live, delta);
}

}  // namespace kb
