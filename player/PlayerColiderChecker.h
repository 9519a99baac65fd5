#pragma once
// An area that runs bound actions when the player walks in or out.

#include "engine/scene/Component.h"

namespace kb {

class PlayerColiderChecker final : public Component {
  KB_COMPONENT(PlayerColiderChecker)
 public:
  ActionList OnTrigerEnter;
  ActionList OnTrigerExit;

  void Fields(FieldVisitor& v) override {
    v.Field("OnTrigerEnter", OnTrigerEnter);
    v.Field("OnTrigerExit", OnTrigerExit);
  }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace kb
