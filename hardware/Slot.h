#pragma once
// One attach point of a computer, holding at most one part. It owns the part's object,
// shows its install, remove and paint highlights, and plays the part's move in and out.
// It knows nothing of compatibility or saved keys: the case, board and laptop decide what
// goes where and write the keys.

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/SlotType.h"

namespace kb {

class AnimationPlayer;
struct AnimationClip;
class TableBase;

class Slot final : public Component {
  KB_COMPONENT(Slot)
 public:
  SlotType Type = SlotType::CaseGlassPanel;
  Ref<GameObject> InstallOutline;
  Ref<GameObject> RemoveOutline;
  Ref<GameObject> PaintOutline;
  Ref<GameObject> SoketHanderOutline;
  Ref<GameObject> SoketHanderRotationPoint;
  Ref<GameObject> SoketHanderRotationPoint_Second;
  Ref<Slot> Shield;
  std::vector<Ref<GameObject>> Clips;  // each clip's first child is its highlight
  int ReferenceSlotIndex = 0;
  std::vector<Ref<Slot>> BlockFan_120;
  std::vector<Ref<Slot>> BlockFan_140;
  std::vector<SlotType> requirementArray;
  bool OffPCAfterRemove = true;
  bool NeedAnimation = false;
  bool AnimationWithClips = false;
  std::string ClipName_C;
  std::string ClipName_D;
  int Iterations = 20;
  Vector3 ConectPoint_Position;
  Vector3 ConectPoint_Rotation;
  Vector3 ConectPoint_Scale;
  Vector3 RemovePoint_Position;
  Vector3 RemovePoint_Rotation;
  Vector3 RemovePoint_Scale;

  // Run time.
  Ref<GameObject> ComponentObject;  // the attached part; the slot is occupied while set
  Ref<AnimationPlayer> AnimationComponent;
  Ref<GameObject> ObjectForDestroy;  // a detached part whose detach animation still runs
  Ref<GameObject> animateObject;
  Quaternion soketHanderRotation;
  Quaternion soketHanderRotation_Second;
  float result = 0;

  // Attaches a copy of the template, named as the template. Refused (null) while the slot
  // holds a part: the old part would be left behind untracked.
  GameObject* Connect(const GameObject* templateObject, bool Animate = true,
                      const AnimationClip* ConnectAnim = nullptr,
                      const AnimationClip* RemoveAnim = nullptr);
  void DisConnect(bool Animate);
  void DisConectAfterAnimation();
  void SlotAnimation(bool isForward);
  void SetInstallOutline(bool value);
  void SetRemoveOutline(bool value);
  void OffOutline();
  void PaintObject();

  bool IsOccupied() const { return static_cast<bool>(ComponentObject); }
  bool IsMoving() const;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  Sequence Move(Ref<GameObject> part, bool forward);
  void ConnectAnimated(GameObject* templateObject) { Connect(templateObject, true); }
  void SetOutline(Ref<GameObject>& highlight, bool install, bool value);
  void ClearPaintKeys(GameObject* part);
  void FinishDetach(GameObject* part, bool immediately = false);
  void PlaceAtConnectPoint(GameObject& part) const;
  void EndMoveAtOnce(bool isForward);
  static TableBase* ActiveTable();

  bool offOutlineRunning_ = false;
  SequenceId attachMove_ = 0;
  SequenceId detachMove_ = 0;
};

// A slot that is there and holds a part; whether any of a group does, or has room for one.
bool Holds(const Ref<Slot>& slot);
bool AnyHolds(const std::vector<Ref<Slot>>& slots);
bool AnyFree(const std::vector<Ref<Slot>>& slots);

}  // namespace kb
