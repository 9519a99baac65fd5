#pragma once
// A tappable collider (tagged "Interactable"): a tap runs its bound actions.

#include <string>

#include "engine/scene/Component.h"

namespace kb {

class Interactable final : public Component {
  KB_COMPONENT(Interactable)
 public:
  ActionList OnClick;
  bool Message = false;
  std::string LogMessage;

  void Hit();

  void Fields(FieldVisitor& v) override {
    v.Field("OnClick", OnClick);
    v.Field("Message", Message);
    v.Field("LogMessage", LogMessage);
    v.Method("Hit", this, &Interactable::Hit);
  }
};

}  // namespace kb
