#pragma once
// Settings for a whole subtree of widgets, as page fades use them: the alpha multiplies into
// every graphic below; with interactable off no control below responds (touches still land
// on it, so nothing behind is touched either); with blocksRaycasts off touches pass through
// the subtree to whatever is behind it. Groups nest: every enabled group above counts.

#include "engine/scene/Component.h"

namespace kb {

class GameObject;

class CanvasGroup final : public Component {
  KB_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  void Fields(FieldVisitor& v) override {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Method("SetAlpha", this, &CanvasGroup::SetAlpha);
    v.Method("SetInteractable", this, &CanvasGroup::SetInteractable);
  }
  void SetAlpha(float value) { alpha = value; }
  void SetInteractable(bool on) { interactable = on; }
};

// The product of the alphas of the enabled groups on the object and above it.
float GroupAlpha(const GameObject& object);
// False when an enabled group on the object or above it is not interactable.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace kb
