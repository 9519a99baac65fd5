#pragma once
// The outline manager: the lists of install and remove highlights in the scene, and the two
// outline passes that draw them. A pass is on exactly while one of its list's highlights is
// visible; the check runs once at the end of a frame however many changes the frame made.

#include <vector>

#include "engine/render/OutlinePass.h"
#include "player/OutlineBlink.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {



class OutlineActivity final : public Component {
  KB_COMPONENT(OutlineActivity)
 public:
  static inline Ref<OutlineActivity> instance;

  Ref<OutlineBlink> outlineBlink;
  Ref<OutlinePass> InstallOutlineFeature;
  Ref<OutlinePass> RemoveOutlineFeature;
  // Duplicates are allowed; removing takes out one occurrence.
  std::vector<Ref<GameObject>> outlinesInScene_Install;
  std::vector<Ref<GameObject>> outlinesInScene_Remove;

  void UpdateOutlines();

  static void AddTo(std::vector<Ref<GameObject>>& list, GameObject* highlight);
  static void RemoveOneFrom(std::vector<Ref<GameObject>>& list, GameObject* highlight);

  void Fields(FieldVisitor& v) override {
    v.Field("outlineBlink", outlineBlink);
    v.Field("InstallOutlineFeature", InstallOutlineFeature);
    v.Field("RemoveOutlineFeature", RemoveOutlineFeature);
    v.Field("outlinesInScene_Install", outlinesInScene_Install);
    v.Field("outlinesInScene_Remove", outlinesInScene_Remove);
    v.Method("UpdateOutlines", this, &OutlineActivity::UpdateOutlines);
  }

 protected:
  void OnCreate() override;
  // A refresh waiting for the end of the frame stops with the object; the next change asks anew.
  void OnDisable() override { refreshQueued_ = false; }

 private:
  Sequence RefreshAtEndOfFrame();
  void Refresh();
  void SetPass(OutlinePass* pass, std::vector<Ref<GameObject>>& list, bool install);

  bool refreshQueued_ = false;
};

}  // namespace kb
