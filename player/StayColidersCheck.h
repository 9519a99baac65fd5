#pragma once
// The collision probe of a part or of a trial copy in a fit test. Probes live on layer 10 and
// count only contacts with other probes: within one physics step a touched probe wins over
// any other collider, whatever order the contacts come in, and a step without any contact
// ends the touch, so a copy tried again elsewhere is not refused for where it was before.

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {

inline constexpr int kProbeLayer = 10;

class StayColidersCheck final : public Component {
  KB_COMPONENT(StayColidersCheck)
 public:
  Ref<GameObject> ParentObject;  // the part this probe belongs to
  std::vector<Ref<MeshRenderer>> meshForHide;
  bool stay = false;  // touching another probe
  Ref<GameObject> ColisionObject;  // the probe touched, else the object last touched

  // Lights the remove highlight of the slot that holds the part this probe touched.
  void OnColisionOutline();
  void SetMeshRender(bool value);

  void Fields(FieldVisitor& v) override {
    v.Field("ParentObject", ParentObject);
    v.Field("meshForHide", meshForHide);
    v.Method("OnColisionOutline", this, &StayColidersCheck::OnColisionOutline);
    v.Method("SetMeshRender", this, &StayColidersCheck::SetMeshRender);
  }

  void OnTriggerStay(Collider& other) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnPhysicsStep() override;

 private:
  bool heardContact_ = false;  // some collider stayed in the probe during the step
  bool probeContact_ = false;  // one of them was a probe
};

}  // namespace kb
