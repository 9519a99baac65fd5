#pragma once
// Sits on the main camera and puts it at the live virtual camera, blending (ease in and out)
// over defaultBlendTime when the live one changes. It runs after every OnUpdate of the frame,
// so a virtual camera moved this frame is followed this frame. With no virtual camera live,
// the main camera stays where it is.

#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace kb {

class CameraBrain final : public Component {
  KB_COMPONENT(CameraBrain)
 public:
  float defaultBlendTime = 2;  // seconds of scaled time; 0 cuts

  VirtualCamera* Live() const { return live_.Get(); }
  bool IsBlending() const { return blendElapsed_ < blendTime_; }

  void Fields(FieldVisitor& v) override { v.Field("defaultBlendTime", defaultBlendTime); }

  // Called by the world's camera service once per frame.
  void Follow(const std::vector<VirtualCamera*>& candidates, float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VirtualCamera> live_;
  Vector3 fromPosition_;
  Quaternion fromRotation_;
  float fromFieldOfView_ = 60;
  float blendElapsed_ = 0;
  float blendTime_ = 0;
};

// The virtual cameras and brains of one world.
class CameraService final : public WorldService {
 public:
  explicit CameraService(World& world);

  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);
  std::uint64_t NextActivation() { return ++activations_; }

 private:
  void Update();

  World& world_;
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<CameraBrain>> brains_;
  std::uint64_t activations_ = 0;
};

}  // namespace kb
