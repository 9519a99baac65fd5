#pragma once
// Finding the receiver of a widget event and delivering it (see PointerEvents.h).

#include <vector>

#include "engine/scene/GameObject.h"

namespace kb {

template <class H>
bool IsLiveHandler(const Component& component) {
  return dynamic_cast<const H*>(&component) && component.IsActiveAndEnabled();
}

// The object, from `from` upwards, with an enabled handler of kind H; null when none.
template <class H>
GameObject* FindHandlerObject(GameObject* from) {
  for (GameObject* o = from; o; o = o->Parent()) {
    if (o->IsDestroyed()) continue;
    for (const auto& component : o->Components())
      if (IsLiveHandler<H>(*component)) return o;
  }
  return nullptr;
}

// Calls `call(handler)` on every enabled handler of kind H on the object. A handler may
// switch off or destroy the others; those are skipped.
template <class H, class Call>
void SendTo(GameObject* target, Call call) {
  if (!target || target->IsDestroyed()) return;
  std::vector<Ref<Component>> receivers;
  for (const auto& component : target->Components())
    if (IsLiveHandler<H>(*component)) receivers.emplace_back(component.get());
  for (const Ref<Component>& receiver : receivers)
    if (Component* c = receiver.Get(); c && IsLiveHandler<H>(*c)) call(*dynamic_cast<H*>(c));
}

}  // namespace kb
