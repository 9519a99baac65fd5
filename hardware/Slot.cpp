/*
 * Attaches a part as a copy under the slot's object, moves it in or out, and destroys it on
 * detach. ComponentObject is the part held, ObjectForDestroy the one leaving and animateObject the
 * one a new move acts on, so a part can arrive while the last one still leaves. Connect and
 * DisConnect hand an animated move to SlotAnimation, which picks a clip, a computed sequence or an
 * immediate end. FinishDetach closes an animated detach: it drops the references, destroys the
 * part and then tells the active table.
 */
#include "hardware/Slot.h"

#include <algorithm>

#include "custom/CustomLinks.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "player/OutlineActivity.h"
#include "workshop/TableLinks.h"

namespace kb {

KB_REGISTER_COMPONENT(Slot);

namespace {

// A copy's name is its template's: every "(Clone)" taken out, blanks trimmed.
std::string TemplateNameOf(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  // Each erase shortens the name and the search starts again from the front, so
  // "AeroM(Clone)(Clone)" ends as "AeroM".
  for (std::size_t at; (at = name.find(kClone)) != std::string::npos;) name.erase(at, kClone.size());
  const std::size_t first = name.find_first_not_of(" \t");
  // A name of nothing but blanks would otherwise reach substr with npos as its start, which
  // throws.
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

}  // namespace

void Slot::Fields(FieldVisitor& v) {
  v.Field("Type", Type);
  v.Field("InstallOutline", InstallOutline);
  v.Field("RemoveOutline", RemoveOutline);
  v.Field("PaintOutline", PaintOutline);
  v.Field("SoketHanderOutline", SoketHanderOutline);
  v.Field("SoketHanderRotationPoint", SoketHanderRotationPoint);
  v.Field("SoketHanderRotationPoint_Second", SoketHanderRotationPoint_Second);
  v.Field("Shield", Shield);
  v.Field("Clips", Clips);
  v.Field("ReferenceSlotIndex", ReferenceSlotIndex);
  v.Field("BlockFan_120", BlockFan_120);
  v.Field("BlockFan_140", BlockFan_140);
  v.Field("requirementArray", requirementArray);
  v.Field("OffPCAfterRemove", OffPCAfterRemove);
  v.Field("NeedAnimation", NeedAnimation);
  v.Field("AnimationWithClips", AnimationWithClips);
  v.Field("ClipName_C", ClipName_C);
  v.Field("ClipName_D", ClipName_D);
  v.Field("Iterations", Iterations);
  v.Field("ConectPoint_Position", ConectPoint_Position);
  v.Field("ConectPoint_Rotation", ConectPoint_Rotation);
  v.Field("ConectPoint_Scale", ConectPoint_Scale);
  v.Field("RemovePoint_Position", RemovePoint_Position);
  v.Field("RemovePoint_Rotation", RemovePoint_Rotation);
  v.Field("RemovePoint_Scale", RemovePoint_Scale);
  // Bound to the one-argument wrapper, as a member pointer cannot carry Connect's default
  // arguments.
  v.Method("Connect", this, &Slot::ConnectAnimated);
  v.Method("DisConnect", this, &Slot::DisConnect);
  v.Method("DisConectAfterAnimation", this, &Slot::DisConectAfterAnimation);
  v.Method("SetInstallOutline", this, &Slot::SetInstallOutline);
  v.Method("SetRemoveOutline", this, &Slot::SetRemoveOutline);
  v.Method("OffOutline", this, &Slot::OffOutline);
  v.Method("PaintObject", this, &Slot::PaintObject);
}

// Null when there is no table manager, so each caller tests the result before using it.
TableBase* Slot::ActiveTable() {
  TableManagerBase* manager = TableManagerBase::instance.Get();
  return manager ? manager->GetActiveTable() : nullptr;
}

// Sees only the computed moves, since a move played as a clip starts no sequence and sets neither
// id.
bool Slot::IsMoving() const {
  World* world = GetWorld();
  return world && (world->Sequences().IsRunning(attachMove_) || world->Sequences().IsRunning(detachMove_));
}

// ---- lifecycle ----

void Slot::OnCreate() {
  // The rest rotations are taken once here, so OnDisable can put the holders back however far they
  // were turned.
  if (SoketHanderRotationPoint) soketHanderRotation = SoketHanderRotationPoint->LocalRotation();
  if (SoketHanderRotationPoint_Second)
    soketHanderRotation_Second = SoketHanderRotationPoint_Second->LocalRotation();
  if (AnimationWithClips) AnimationComponent = Owner()->GetComponent<AnimationPlayer>();
}

void Slot::OnDisable() {
  // A hidden slot runs no frames, so the detach that would have destroyed this part cannot finish;
  // the part goes now.
  if (GameObject* waiting = ObjectForDestroy.Get()) {
    if (animateObject == waiting) animateObject = nullptr;
    GetWorld()->DestroyImmediate(waiting);
    ObjectForDestroy = nullptr;
  }
  if (SoketHanderRotationPoint) SoketHanderRotationPoint->SetLocalRotation(soketHanderRotation);
  if (SoketHanderRotationPoint_Second)
    SoketHanderRotationPoint_Second->SetLocalRotation(soketHanderRotation_Second);
  // An interrupted attach never leaves the part half-way.
  if (GameObject* part = ComponentObject.Get(); part && NeedAnimation) PlaceAtConnectPoint(*part);
}

void Slot::PlaceAtConnectPoint(GameObject& part) const {
  part.SetLocalPosition(ConectPoint_Position);
  part.SetLocalEulerAngles(ConectPoint_Rotation);
  part.SetLocalScale(ConectPoint_Scale);
}

// ---- attach and detach ----

GameObject* Slot::Connect(const GameObject* templateObject, bool Animate,
                          const AnimationClip* ConnectAnim, const AnimationClip* RemoveAnim) {
  if (!templateObject) {
    Log::Warning("Slot " + Owner()->Path() + ": Connect without a template");
    return nullptr;
  }
  if (ComponentObject) {
    Log::Warning("Slot " + Owner()->Path() + " already holds " + ComponentObject->name +
                 "; " + templateObject->name + " is not attached");
    return nullptr;
  }
  World& world = *GetWorld();
  GameObject* part = world.Instantiate(*templateObject, Owner());
  if (!part) return nullptr;
  // The clips find their part by name, so the copy must lose its "(Clone)" before any clip plays.
  part->name = TemplateNameOf(part->name);
  ComponentObject = part;

  if (ConnectAnim || RemoveAnim) {
    // Uses the cached player first, then one already on the slot's object, and adds a new one only
    // when both are missing.
    AnimationPlayer* player = AnimationComponent ? AnimationComponent.Get() : Owner()->GetComponent<AnimationPlayer>();
    if (!player) player = Owner()->AddComponent<AnimationPlayer>();
    AnimationComponent = player;
    // AddClip's returned name is what SlotAnimation later plays, so it replaces the name loaded
    // from the fields. A clip that was not passed leaves its loaded name as it was.
    if (ConnectAnim) ClipName_C = player->AddClip(*ConnectAnim);
    if (RemoveAnim) ClipName_D = player->AddClip(*RemoveAnim);
  }
  // Without an animation the slot does not place the part at all; it stays where Instantiate put
  // it.
  if (Animate && NeedAnimation) {
    animateObject = part;
    SlotAnimation(true);
  }
  // Despite its name, the flag switches the computer off on attach as well as on detach.
  if (OffPCAfterRemove)
    if (TableBase* table = ActiveTable()) table->OFFComputer();
  return part;
}

void Slot::DisConnect(bool Animate) {
  GameObject* part = ComponentObject.Get();
  // A part still leaving from an earlier detach goes at once, so no part is ever left over.
  if (GameObject* older = ObjectForDestroy.Get(); older && older != part) {
    StopSequence(detachMove_);
    FinishDetach(older);
  }
  ObjectForDestroy = part;
  animateObject = part;
  // Cleared before the animation starts, so the slot counts as free at once and Connect accepts a
  // new part while this one is still moving out.
  ComponentObject = nullptr;
  // The keys, the destruction and the word to the table are left to FinishDetach, which runs when
  // the move ends.
  if (NeedAnimation && Animate) {
    SlotAnimation(false);
    return;
  }
  // The immediate path does the same clean-up here; an empty slot skips the destruction but still
  // tells the table.
  if (part) {
    ClearPaintKeys(part);
    GetWorld()->Destroy(part);
  }
  ObjectForDestroy = nullptr;
  animateObject = nullptr;
  TableBase* table = ActiveTable();
  if (OffPCAfterRemove && table) table->OFFComputer();
  if (table) table->TryToContuneLastComponentRequarement(*this, true);
}

// Ends the detach of a clip-driven move, which has no sequence of its own to call FinishDetach.
void Slot::DisConectAfterAnimation() { FinishDetach(ObjectForDestroy.Get()); }

// The end of an animated detach. Only the detached part is cleared: a part attached to the
// slot meanwhile stays where it is.
void Slot::FinishDetach(GameObject* part, bool immediately) {
  if (part) ClearPaintKeys(part);
  OffOutline();
  // Cleared only if they still name this part: during a slow detach, Connect may already have set
  // animateObject to the new part, whose move must keep its target.
  if (ObjectForDestroy == part) ObjectForDestroy = nullptr;
  if (animateObject == part) animateObject = nullptr;
  if (part && immediately) GetWorld()->DestroyImmediate(part);
  else if (part) GetWorld()->Destroy(part);
  // The table is told last, when the slot's references no longer name the part that left.
  TableBase* table = ActiveTable();
  if (OffPCAfterRemove && table) table->OFFComputer();
  if (table) table->TryToContuneLastComponentRequarement(*this, true);
}

void Slot::ClearPaintKeys(GameObject* part) {
  // A slot without a paint highlight skips the keys. The part itself must not be null; both
  // callers check it first.
  if (!PaintOutline) return;
  if (auto* paintable = part->GetComponent<PaintableBase>()) paintable->ClearKeys();
}

void Slot::SlotAnimation(bool isForward) {
  OffOutline();
  if (!NeedAnimation) return;
  // A hidden slot runs no frames, so its move would never end; it ends at once instead.
  if (!Owner()->ActiveInHierarchy()) {
    EndMoveAtOnce(isForward);
    return;
  }
  if (AnimationWithClips) {
    // The player plays one clip at a time, so an attach clip cuts a running detach clip
    // short and its end event never comes: that detach ends here. The leaving part goes at
    // once, as the clips find their part by name and would move it instead of the new one.
    if (GameObject* leaving = ObjectForDestroy.Get(); isForward && leaving)
      FinishDetach(leaving, true);
    const std::string& clip = isForward ? ClipName_C : ClipName_D;
    AnimationPlayer* player = AnimationComponent.Get();
    // A clip that starts takes over the rest of the move; a missing player or a clip that will not
    // play falls through to the immediate end.
    if (player && player->Play(clip)) return;
    if (!player) Log::Warning("Slot " + Owner()->Path() + ": no animation player for clip " + clip);
    EndMoveAtOnce(isForward);
    return;
  }
  StopSequence(attachMove_);
  // A detach replaces both moves, as it takes over the part being attached. An attach leaves a
  // running detach alone, because that one moves a different part.
  if (!isForward) StopSequence(detachMove_);
  const SequenceId id = StartSequence(Move(animateObject, isForward), isForward ? "SlotMoveIn" : "SlotMoveOut");
  (isForward ? attachMove_ : detachMove_) = id;
}

// Without a move to wait for, a detach would leave its part behind for good.
void Slot::EndMoveAtOnce(bool isForward) {
  if (!isForward) {
    FinishDetach(ObjectForDestroy.Get());
    return;
  }
  // With clips the part is left alone, as the connect point is the target of the computed move.
  if (GameObject* part = animateObject.Get(); part && !AnimationWithClips) PlaceAtConnectPoint(*part);
}

// The computed move: Iterations physics steps from one placement to the other.
Sequence Slot::Move(Ref<GameObject> part, bool forward) {
  Log::Info(std::string("StartComponentAnimation | Is Forward: ") + TrueFalse(forward) +
            " | AnimateObject is null: " + TrueFalse(!part));
  // The sequence holds its own reference to the part, so a later change of animateObject does not
  // redirect a move already running.
  if (!part) co_return;
  const Vector3 fromPosition = forward ? RemovePoint_Position : ConectPoint_Position;
  const Vector3 toPosition = forward ? ConectPoint_Position : RemovePoint_Position;
  const Vector3 fromRotation = forward ? RemovePoint_Rotation : ConectPoint_Rotation;
  const Vector3 toRotation = forward ? ConectPoint_Rotation : RemovePoint_Rotation;
  const Vector3 fromScale = forward ? RemovePoint_Scale : ConectPoint_Scale;
  const Vector3 toScale = forward ? ConectPoint_Scale : RemovePoint_Scale;
  // At least one step, so that zero or negative Iterations neither divides by zero nor skips the
  // final placement.
  const int steps = std::max(Iterations, 1);
  for (int k = 1; k <= steps; ++k) {
    // The part may have been destroyed while the sequence waited for the last physics step.
    if (!part) co_return;
    // Counting from 1 makes the last step land exactly on the target: with 20 steps t runs 0.05,
    // 0.10 and so on to 1.
    const float t = std::clamp(static_cast<float>(k) / static_cast<float>(steps), 0.0f, 1.0f);
    result = t;
    part->SetLocalPosition(Lerp(fromPosition, toPosition, t));
    // The angles are blended as plain numbers, not by the shortest turn: from 350 to 10 degrees
    // the halfway value is 180, not 0.
    part->SetLocalEulerAngles(Lerp(fromRotation, toRotation, t));
    part->SetLocalScale(Lerp(fromScale, toScale, t));
    co_await NextPhysicsStep();
  }
  if (forward) co_return;
  // Only a detach has work left after the last step; an attached part simply stays at its connect
  // point.
  co_await EndOfFrame();
  FinishDetach(part.Get());
}

// ---- highlights ----

void Slot::SetOutline(Ref<GameObject>& highlight, bool install, bool value) {
  // Highlights are optional, so a slot without this one ignores the call.
  if (!highlight) return;
  OutlineActivity* outlines = OutlineActivity::instance.Get();
  if (outlines) {
    // The highlight is listed by purpose, install or remove, and shown or hidden below even when
    // no OutlineActivity exists.
    auto& list = install ? outlines->outlinesInScene_Install : outlines->outlinesInScene_Remove;
    if (value) OutlineActivity::AddTo(list, highlight.Get());
    else OutlineActivity::RemoveOneFrom(list, highlight.Get());
  }
  highlight->SetActive(value);
  // Runs last, once both the list and the highlight's active state have changed.
  if (outlines) outlines->UpdateOutlines();
}

void Slot::SetInstallOutline(bool value) { SetOutline(InstallOutline, true, value); }

void Slot::SetRemoveOutline(bool value) { SetOutline(RemoveOutline, false, value); }

void Slot::OffOutline() {
  // Shields may name each other; each slot switches off once per call.
  if (offOutlineRunning_) return;
  offOutlineRunning_ = true;
  OutlineActivity* outlines = OutlineActivity::instance.Get();
  auto hide = [&](Ref<GameObject>& highlight, std::vector<Ref<GameObject>>* list) {
    if (!highlight) return;
    highlight->SetActive(false);
    if (list) OutlineActivity::RemoveOneFrom(*list, highlight.Get());
  };
  hide(InstallOutline, outlines ? &outlines->outlinesInScene_Install : nullptr);
  hide(RemoveOutline, outlines ? &outlines->outlinesInScene_Remove : nullptr);
  // The paint highlight is kept in neither list, so it is only hidden.
  hide(PaintOutline, nullptr);
  // The holder's highlight is taken out of the remove list, not the install list.
  hide(SoketHanderOutline, outlines ? &outlines->outlinesInScene_Remove : nullptr);
  // The shield switches off its own shield in turn, so a chain of them goes dark in one call.
  if (Slot* shield = Shield.Get(); shield && shield != this) shield->OffOutline();
  for (const Ref<GameObject>& clip : Clips)
    if (GameObject* highlight = clip ? clip->Child(0) : nullptr) highlight->SetActive(false);
  offOutlineRunning_ = false;
}

void Slot::PaintObject() {
  // Turns off the table's outlines before painting starts.
  if (TableBase* table = ActiveTable()) table->OffAllComputerOutline();
  if (PaintOutline) PaintOutline->SetActive(false);
  if (PaintManagerBase* painter = PaintManagerBase::instance.Get())
    painter->StartRepaintingModel(ComponentObject.Get());
  else
    Log::Warning("Slot " + Owner()->Path() + ": there is no paint manager to paint with");
}

// A missing slot does not hold a part, and AnyFree does not count it as free either.
bool Holds(const Ref<Slot>& slot) { return slot && slot->IsOccupied(); }

// False for an empty group.
bool AnyHolds(const std::vector<Ref<Slot>>& slots) { return std::any_of(slots.begin(), slots.end(), Holds); }

// Not the opposite of AnyHolds: a group with one full and one free slot satisfies both, and an
// empty group neither.
bool AnyFree(const std::vector<Ref<Slot>>& slots) {
  return std::any_of(slots.begin(), slots.end(), [](const Ref<Slot>& slot) { return slot && !slot->IsOccupied(); });
}

}  // namespace kb
