#pragma once
// An area that lights the outlines of its objects while something with the target tag is in
// it, as long as the player holds the object that needs them (TakeObj).

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {

class OnTrigerOutline final : public Component {
  KB_COMPONENT(OnTrigerOutline)
 public:
  std::vector<Ref<GameObject>> OutlineObjects;
  std::string TargetTag;
  Ref<GameObject> TakeObj;

  void ChangeRaycast(GameObject* obj) { TakeObj = obj; }
  // Enables the outline of every object and shows it, or disables and hides them.
  void ChangeOutline(bool value);

  void Fields(FieldVisitor& v) override {
    v.Field("OutlineObjects", OutlineObjects);
    v.Field("TargetTag", TargetTag);
    v.Field("TakeObj", TakeObj);
    v.Method("ChangeRaycast", this, &OnTrigerOutline::ChangeRaycast);
    v.Method("ChangeOutline", this, &OnTrigerOutline::ChangeOutline);
  }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace kb
