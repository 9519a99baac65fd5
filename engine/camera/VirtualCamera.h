#pragma once
// A place the main camera can be: the object's world pose and a field of view. Of the enabled
// virtual cameras on active objects, the one with the highest priority is live (the one
// enabled last among equals); the camera brain moves the main camera there.

#include <cstdint>

#include "engine/scene/Component.h"

namespace kb {

class VirtualCamera final : public Component {
  KB_COMPONENT(VirtualCamera)
 public:
  int priority = 10;
  float fieldOfView = 60;

  std::uint64_t ActivatedAt() const { return activatedAt_; }

  void Fields(FieldVisitor& v) override {
    v.Field("priority", priority);
    v.Field("fieldOfView", fieldOfView);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t activatedAt_ = 0;
};

}  // namespace kb
