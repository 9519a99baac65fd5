// Slots in a live world: attaching copies of templates, the computed and clip moves, what an
// attach or detach tells the active table, and the slot's highlights.

#include "hardware/Slot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/AnimationPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/OutlinePass.h"
#include "engine/scene/World.h"
#include "player/OutlineActivity.h"
#include "workshop/TableLinks.h"

namespace kb {
namespace {

// Absolute tolerance for one vector component. The placements compared here are at most single
// digits, so the rounding of a few float interpolations stays well below it.
constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what = {}) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
  EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// Compares the two rotations by the angle between them instead of by Euler components, because one
// rotation can be written with several sets of Euler angles.
void ExpectRotation(Quaternion actual, Vector3 expectedEuler, const std::string& what = {}) {
  EXPECT_NEAR(Angle(actual, Quaternion::Euler(expectedEuler)), 0.0f, 0.05f) << what;
}

// Records what the slots ask of the active table.
class RecordingTable final : public TableBase {
  KB_COMPONENT(RecordingTable)
 public:
  int offComputer = 0;
  // Entries stay in call order and hold plain slot pointers, so tests that reuse the table for
  // several slots clear the list at the start of each case.
  std::vector<std::pair<Slot*, bool>> continued;  // slot, removed

  void OFFComputer() override { ++offComputer; }
  // Keeps the slot and the flag and gives a fixed answer of false. The tests read the flag to see
  // that the call came from a detach, and the list's size to see that it came once.
  bool TryToContuneLastComponentRequarement(Slot& slot, bool removed) override {
    continued.emplace_back(&slot, removed);
    return false;
  }
  void SetStickersSurfaceActivity(bool, const std::string&, const GameObject*) override {}
  void ContunePutNewCase(const GameObject*, const std::string&) override {}
  void SwithOutlineActivity(bool) override {}
};

// Adds nothing to its base. The tests use its Tables list and its ActiveTable index, which
// together decide whether the slots find the recording table.
class TestTableManager final : public TableManagerBase {
  KB_COMPONENT(TestTableManager)
};

// The placements of an animated slot, chosen so every component moves.
struct Placements {
  Vector3 connectPosition{0.5f, 0, 0};
  Vector3 connectRotation{0, 0, 0};
  Vector3 connectScale{1, 1, 1};
  // With the connect placement above, the computed moves can be worked out by hand. Halfway
  // between the two, the part is at (0.25, 0.5, -1), turned 45 degrees about y and scaled 0.75.
  Vector3 removePosition{0, 1, -2};
  Vector3 removeRotation{0, 90, 0};
  Vector3 removeScale{0.5f, 0.5f, 0.5f};
};

class SlotTest : public ::testing::Test {
 protected:
  // Wires the outline passes, the outline activity and the table list on a detached object and
  // hands it to the world last, so that nothing is created half connected. The log is cleared
  // first, so a later Log::Contains sees only lines written from here on.
  SlotTest() {
    Log::Clear();
    auto systems = std::make_unique<GameObject>("Systems");
    installPass = systems->AddComponent<OutlinePass>();
    auto remove = std::make_unique<GameObject>("Remove Pass");
    removePass = remove->AddComponent<OutlinePass>();
    systems->AddDetachedChild(std::move(remove));
    auto* outlines = systems->AddComponent<OutlineActivity>();
    outlines->InstallOutlineFeature = installPass;
    outlines->RemoveOutlineFeature = removePass;
    table = systems->AddComponent<RecordingTable>();
    manager = systems->AddComponent<TestTableManager>();
    manager->Tables.emplace_back(table);
    world.Adopt(std::move(systems));

    // The template stays outside the world and belongs to the fixture; slots attach copies of it.
    // Its placement differs from both placements in Placements, so a part left where its template
    // stood can be told from one that was moved. The child shows whether a copy takes the whole
    // tree.
    fan = std::make_unique<GameObject>("Fan A");
    fan->SetLocalPosition({3, 4, 5});
    fan->SetLocalEulerAngles({0, 0, 30});
    fan->SetLocalScale({2, 2, 2});
    fan->AddDetachedChild(std::make_unique<GameObject>("Blades"));
  }

  // A slot object built outside the world, so that its fields are set before it is created.
  Slot* MakeSlot(const std::function<void(Slot&, GameObject&)>& configure = {}) {
    auto root = std::make_unique<GameObject>("Fan Slot");
    Slot* slot = root->AddComponent<Slot>();
    // The callback runs between adding the component and adopting the object. It may set fields
    // and also add children, such as highlights or an AnimationPlayer, which then exist when the
    // slot is created.
    if (configure) configure(*slot, *root);
    // The world owns the object from here, so the returned pointer is good only until that object
    // is destroyed. Slots from earlier calls stay in the world unless a test destroys them.
    world.Adopt(std::move(root));
    return slot;
  }

  // Sets up the computed move; AnimationWithClips is left alone. A caller that wants the
  // placements but no move overwrites NeedAnimation afterwards.
  static void Animate(Slot& slot, int iterations, const Placements& p = {}) {
    slot.NeedAnimation = true;
    slot.Iterations = iterations;
    slot.ConectPoint_Position = p.connectPosition;
    slot.ConectPoint_Rotation = p.connectRotation;
    slot.ConectPoint_Scale = p.connectScale;
    slot.RemovePoint_Position = p.removePosition;
    slot.RemovePoint_Rotation = p.removeRotation;
    slot.RemovePoint_Scale = p.removeScale;
  }

  // Frames of one physics step each.
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Frame(Time::kFixedStep);
  }

  static GameObject* AddHighlight(GameObject& parent, std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    // Starts hidden, so a highlight found active later was switched on by the test or by the slot.
    child->SetActive(false);
    return parent.AddDetachedChild(std::move(child));
  }

  OutlineActivity& Outlines() { return *OutlineActivity::instance.Get(); }

  // Owns the systems object and the adopted slots. The raw pointers below point into it and hold
  // only as long as their objects live in it.
  World world;
  OutlinePass* installPass = nullptr;
  OutlinePass* removePass = nullptr;
  RecordingTable* table = nullptr;
  TestTableManager* manager = nullptr;
  std::unique_ptr<GameObject> fan;
};

TEST_F(SlotTest, ConnectNamesTheCopyAsItsTemplate) {
  const std::pair<std::string, std::string> cases[] = {
      {"Fan A", "Fan A"},
      {"Fan A(Clone)", "Fan A"},  // a copy of a copy
      {"  Fan A (Clone) ", "Fan A"},
  };
  for (const auto& [templateName, expected] : cases) {
    // A fresh slot for each name, since a slot that already holds a part refuses another.
    Slot* slot = MakeSlot();
    fan->name = templateName;
    GameObject* part = slot->Connect(fan.get(), true);
    ASSERT_NE(part, nullptr) << templateName;
    EXPECT_EQ(part->name, expected) << templateName;
    EXPECT_EQ(part->Parent(), slot->Owner()) << templateName;
    EXPECT_EQ(slot->ComponentObject.Get(), part) << templateName;
    // The name is more than a label: the clips in SlotClipTest address their tracks to the part by
    // it, so a leftover copy suffix would break that match.
    EXPECT_EQ(slot->Owner()->FindChild(expected), part) << templateName;
    EXPECT_NE(part->FindChild("Blades"), nullptr) << "the whole template is copied";
  }
}

// A move needs both the slot's NeedAnimation and the caller's animate argument. The three cases
// are the combinations with at least one of them off; the tests below cover both on.
TEST_F(SlotTest, WithoutAMoveThePartKeepsItsTemplatePlacement) {
  struct Case {
    bool needAnimation;
    bool animate;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    const std::string what = "NeedAnimation " + std::to_string(c.needAnimation) + ", Animate " +
                             std::to_string(c.animate);
    Log::Clear();
    Slot* slot = MakeSlot([&](Slot& s, GameObject&) {
      Animate(s, 4);
      // Overrides the true that Animate has just set. The connect and remove placements stay
      // filled in, so a slot that applied them without a move would fail the checks below.
      s.NeedAnimation = c.needAnimation;
    });
    GameObject* part = slot->Connect(fan.get(), c.animate);
    ASSERT_NE(part, nullptr) << what;
    // Five steps are more than the four iterations, so a move started by mistake would have had
    // time to show.
    Steps(5);
    EXPECT_FALSE(slot->IsMoving()) << what;
    EXPECT_FALSE(Log::Contains("StartComponentAnimation")) << what;
    ExpectNear(part->LocalPosition(), {3, 4, 5}, what);
    ExpectRotation(part->LocalRotation(), {0, 0, 30}, what);
    ExpectNear(part->LocalScale(), {2, 2, 2}, what);
  }
}

TEST_F(SlotTest, TheComputedAttachTakesIterationsStepsAndEndsAtTheConnectPlacement) {
  constexpr int kN = 4;
  const Placements p;
  Slot* slot = MakeSlot([&](Slot& s, GameObject&) { Animate(s, kN, p); });
  GameObject* part = slot->Connect(fan.get(), true);
  ASSERT_NE(part, nullptr);
  EXPECT_TRUE(Log::Contains("StartComponentAnimation | Is Forward: True | AnimateObject is null: False"));

  // Placement k of N is made at once for k = 1, then one per physics step.
  for (int k = 1; k <= kN; ++k) {
    // For k = 1, t is 0.25, which gives position (0.125, 0.75, -1.5), a turn of 67.5 degrees and
    // scale 0.625. The checks come before the step, so the first pass sees what Connect itself has
    // placed.
    const float t = static_cast<float>(k) / kN;
    const std::string what = "placement " + std::to_string(k);
    ExpectNear(part->LocalPosition(), Lerp(p.removePosition, p.connectPosition, t), what);
    ExpectRotation(part->LocalRotation(), Lerp(p.removeRotation, p.connectRotation, t), what);
    ExpectNear(part->LocalScale(), Lerp(p.removeScale, p.connectScale, t), what);
    EXPECT_FLOAT_EQ(slot->result, t) << what;
    // Still moving at k = 4, although the part already stands at the connect placement: placement
    // 4 comes with step 3, and step 4 ends the move.
    EXPECT_TRUE(slot->IsMoving()) << what;
    Steps(1);
  }
  EXPECT_FALSE(slot->IsMoving()) << "the move lasts exactly Iterations physics steps";
  // Compared by equality and not within kTol, because the part must end at the connect placement
  // itself, without a remainder from the interpolation.
  EXPECT_EQ(part->LocalPosition(), p.connectPosition);
  EXPECT_EQ(part->LocalScale(), p.connectScale);
  EXPECT_EQ(slot->ComponentObject.Get(), part);
}

TEST_F(SlotTest, AnAnimatedDetachFreesTheSlotAtOnceAndDestroysThePartAfterTheMove) {
  constexpr int kN = 4;
  const Placements p;
  Slot* slot = MakeSlot([&](Slot& s, GameObject&) { Animate(s, kN, p); });
  // A Ref and not a raw pointer: it turns false once the part is destroyed, so it can still be
  // tested at the end. Attaching without a move leaves the detach as the one animation in this
  // test.
  Ref<GameObject> part = slot->Connect(fan.get(), false);
  // Read after the attach, which may itself switch the computer off, so that the difference
  // checked at the end belongs to the detach alone.
  const int offBefore = table->offComputer;

  // What the frame holds just before its end: the part alive, the table not yet told.
  bool aliveBeforeEnd = false;
  std::size_t continuedBeforeEnd = 0;
  // The hook overwrites both values in every frame, so after the last step they show what the
  // frame of step N held. It refers to locals, so no frame may run once the test body has
  // returned.
  world.AddFrameHook([&] {
    aliveBeforeEnd = part && !part->IsDestroyed();
    continuedBeforeEnd = table->continued.size();
  });

  slot->DisConnect(true);
  EXPECT_FALSE(slot->IsOccupied());
  // The leaving part moves from ComponentObject to ObjectForDestroy. This lets the slot count as
  // free while the part is still a child and still moving.
  EXPECT_EQ(slot->ObjectForDestroy.Get(), part.Get());
  EXPECT_TRUE(Log::Contains("StartComponentAnimation | Is Forward: False | AnimateObject is null: False"));
  // The first placement is made by DisConnect and the other three by these steps, so the part has
  // arrived but the move has not ended. The table must not hear of the removal yet.
  Steps(kN - 1);
  ASSERT_TRUE(part);
  ExpectNear(part->LocalPosition(), p.removePosition, "the last placement is the remove placement");
  EXPECT_TRUE(table->continued.empty());
  EXPECT_EQ(table->offComputer, offBefore);

  Steps(1);
  EXPECT_TRUE(aliveBeforeEnd) << "the part goes at the end of the frame of step N";
  EXPECT_EQ(continuedBeforeEnd, 0u);
  EXPECT_FALSE(part);
  // The part must be gone from the slot's children too, and both of the slot's references to it
  // cleared, or a later move could work on a destroyed object.
  EXPECT_EQ(slot->Owner()->FindChild("Fan A"), nullptr);
  EXPECT_FALSE(slot->ObjectForDestroy);
  EXPECT_FALSE(slot->animateObject);
  ASSERT_EQ(table->continued.size(), 1u);
  EXPECT_EQ(table->continued[0], std::make_pair(slot, true));
  EXPECT_EQ(table->offComputer, offBefore + 1);
}

TEST_F(SlotTest, OffPCAfterRemoveSwitchesTheComputerOffOnAttachAndOnDetach) {
  struct Case {
    bool offPc;
    bool animated;
  };
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}, Case{false, true}}) {
    const std::string what = "OffPCAfterRemove " + std::to_string(c.offPc) + ", animated " +
                             std::to_string(c.animated);
    // The same table serves all four cases, so its records start from nothing each time.
    table->offComputer = 0;
    table->continued.clear();
    Slot* slot = MakeSlot([&](Slot& s, GameObject&) {
      Animate(s, 3);
      s.NeedAnimation = c.animated;
      s.OffPCAfterRemove = c.offPc;
    });
    // The animate argument is true in all cases; NeedAnimation alone decides whether the part
    // moves. Three steps match the three iterations, so an animated attach is over before the
    // check.
    slot->Connect(fan.get(), true);
    Steps(3);
    EXPECT_EQ(table->offComputer, c.offPc ? 1 : 0) << what << " (attach)";
    slot->DisConnect(true);
    Steps(3);
    EXPECT_FALSE(slot->ObjectForDestroy) << what;
    // The count runs on from the attach: with the flag set it goes from 1 to 2, otherwise it stays
    // at 0.
    EXPECT_EQ(table->offComputer, c.offPc ? 2 : 0) << what << " (detach)";
    // One entry for both halves together: the attach adds none, and the detach reports its removal
    // whatever OffPCAfterRemove says.
    ASSERT_EQ(table->continued.size(), 1u) << what;
    EXPECT_TRUE(table->continued[0].second) << what;
  }
}

TEST_F(SlotTest, WithoutAnActiveTableAttachAndDetachStillWork) {
  // The manager lists a single table, at index 0, so index 3 leads to none. The slot must do its
  // own work without relying on a table to tell.
  manager->ActiveTable = 3;
  Slot* slot = MakeSlot();
  ASSERT_NE(slot->Connect(fan.get(), true), nullptr);
  slot->DisConnect(false);
  Steps(1);
  EXPECT_EQ(slot->Owner()->ChildCount(), 0u);
  EXPECT_EQ(table->offComputer, 0);
  EXPECT_TRUE(table->continued.empty());
}

TEST_F(SlotTest, DisablingTheSlotMidAttachLeavesThePartAtTheConnectPlacement) {
  const Placements p;
  Slot* slot = MakeSlot([&](Slot& s, GameObject&) { Animate(s, 10, p); });
  GameObject* part = slot->Connect(fan.get(), true);
  // The attach is at placement 4 of 10 here, so the part stands at (0.2, 0.6, -1.2), clearly short
  // of its goal. Disabling the slot has to finish the move and not freeze it there.
  Steps(3);
  slot->Owner()->SetActive(false);
  EXPECT_EQ(part->LocalPosition(), p.connectPosition);
  ExpectRotation(part->LocalRotation(), p.connectRotation);
  EXPECT_EQ(part->LocalScale(), p.connectScale);

  slot->Owner()->SetActive(true);
  // Ten steps would be enough for the whole move to run again if enabling the slot restarted it.
  Steps(10);
  EXPECT_EQ(part->LocalPosition(), p.connectPosition) << "the interrupted move does not resume";
  EXPECT_FALSE(slot->IsMoving());
}

TEST_F(SlotTest, DisablingTheSlotMidDetachDestroysTheLeavingPartAtOnce) {
  Slot* slot = MakeSlot([&](Slot& s, GameObject&) { Animate(s, 10); });
  Ref<GameObject> part = slot->Connect(fan.get(), false);
  slot->DisConnect(true);
  Steps(2);
  slot->Owner()->SetActive(false);
  // No frame runs between disabling the slot and this check. Unlike a detach that runs its course,
  // this one cannot leave the part for the end of a frame.
  EXPECT_FALSE(part);
  EXPECT_FALSE(slot->ObjectForDestroy);
}

TEST_F(SlotTest, ConnectIntoAnOccupiedSlotIsRefused) {
  Slot* slot = MakeSlot();
  GameObject* first = slot->Connect(fan.get(), true);
  const int offBefore = table->offComputer;
  auto other = std::make_unique<GameObject>("Fan B");
  // A refusal must leave no trace: no second child, no change of the held part and no word to the
  // table.
  EXPECT_EQ(slot->Connect(other.get(), true), nullptr);
  EXPECT_EQ(slot->ComponentObject.Get(), first);
  EXPECT_EQ(slot->Owner()->ChildCount(), 1u);
  EXPECT_EQ(table->offComputer, offBefore);
}

// A second install may target a slot whose old part is still moving out; the end of that
// move takes only the old part.
TEST_F(SlotTest, APartAttachedDuringAnAnimatedDetachStays) {
  constexpr int kN = 5;
  const Placements p;
  for (const bool animateNew : {false, true}) {
    const std::string what = animateNew ? "animated attach" : "instant attach";
    table->continued.clear();
    Slot* slot = MakeSlot([&](Slot& s, GameObject&) { Animate(s, kN, p); });
    Ref<GameObject> old = slot->Connect(fan.get(), false);
    slot->DisConnect(true);
    Steps(2);
    auto other = std::make_unique<GameObject>("Fan B");
    // The slot accepts this part because DisConnect freed it at once, although the old one is only
    // at placement 3 of 5. For a while the slot has two children, one in ComponentObject and one
    // in ObjectForDestroy.
    Ref<GameObject> fresh = slot->Connect(other.get(), animateNew);
    ASSERT_TRUE(fresh) << what;
    // Enough steps for what is left of the old move and also for a whole new one, so both cases
    // are settled afterwards.
    Steps(kN);
    EXPECT_FALSE(old) << what;
    ASSERT_TRUE(fresh) << what;
    EXPECT_EQ(slot->ComponentObject.Get(), fresh.Get()) << what;
    EXPECT_FALSE(slot->ObjectForDestroy) << what;
    EXPECT_EQ(slot->Owner()->ChildCount(), 1u) << what;
    // An instant attach keeps the template's placement, so the connect placement is expected only
    // after a move.
    if (animateNew) {
      EXPECT_EQ(fresh->LocalPosition(), p.connectPosition) << what;
    }
    // The single entry is the old part's removal. Attaching the new part must neither lose that
    // report nor add one of its own.
    EXPECT_EQ(table->continued.size(), 1u) << what;

    // The new part then leaves as any other.
    slot->DisConnect(false);
    Steps(1);
    EXPECT_FALSE(fresh) << what;
    EXPECT_EQ(slot->Owner()->ChildCount(), 0u) << what;
  }
}

TEST_F(SlotTest, SetInstallOutlineListsDuplicatesAndRemovesOneAtATime) {
  Slot* slot = MakeSlot([&](Slot& s, GameObject& o) { s.InstallOutline = AddHighlight(o, "Install"); });
  GameObject* highlight = slot->InstallOutline.Get();
  auto& list = Outlines().outlinesInScene_Install;

  slot->SetInstallOutline(true);
  // A second request adds a second entry for the same highlight, and each switch-off takes out
  // one. Callers therefore have to pair their calls if the list is to end up empty.
  slot->SetInstallOutline(true);
  EXPECT_EQ(std::count(list.begin(), list.end(), highlight), 2);
  EXPECT_TRUE(highlight->ActiveSelf());
  Steps(1);
  EXPECT_TRUE(installPass->Enabled()) << "the slot asks for a refresh";

  slot->SetInstallOutline(false);
  EXPECT_EQ(std::count(list.begin(), list.end(), highlight), 1);
  EXPECT_FALSE(highlight->ActiveSelf());
  Steps(1);
  // One entry is still listed at this point, so a list that is not empty does not by itself keep
  // the pass on once the highlight is hidden.
  EXPECT_FALSE(installPass->Enabled());
  EXPECT_TRUE(Outlines().outlinesInScene_Remove.empty());

  // A slot without the highlight lists nothing.
  Slot* bare = MakeSlot();
  bare->SetInstallOutline(true);
  bare->SetRemoveOutline(true);
  // The one entry is left over from the duplicate above; the slot without highlights has added
  // none.
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(Outlines().outlinesInScene_Remove.empty());
}

TEST_F(SlotTest, OffOutlineHidesEveryHighlightOfTheSlotAndItsShield) {
  GameObject* clipSecondChild = nullptr;
  Slot* shield = MakeSlot([&](Slot& s, GameObject& o) {
    s.InstallOutline = AddHighlight(o, "Install");
    s.RemoveOutline = AddHighlight(o, "Remove");
  });
  Slot* slot = MakeSlot([&](Slot& s, GameObject& o) {
    s.InstallOutline = AddHighlight(o, "Install");
    s.RemoveOutline = AddHighlight(o, "Remove");
    s.PaintOutline = AddHighlight(o, "Paint");
    s.SoketHanderOutline = AddHighlight(o, "Lever");
    s.Shield = shield;
    for (const char* name : {"Clip L", "Clip R"}) {
      GameObject* clip = o.AddDetachedChild(std::make_unique<GameObject>(name));
      AddHighlight(*clip, "Highlight");
      // Overwritten on each pass, so it ends as the second child of the last clip. It is switched
      // on below to show that OffOutline leaves it alone.
      clipSecondChild = AddHighlight(*clip, "Latch");
      s.Clips.emplace_back(clip);
    }
  });
  slot->SetInstallOutline(true);
  slot->SetRemoveOutline(true);
  slot->PaintOutline->SetActive(true);
  slot->SoketHanderOutline->SetActive(true);
  // The lever's highlight is put on the list by hand, so that OffOutline has an entry of this kind
  // to take out as well as an object to hide.
  OutlineActivity::AddTo(Outlines().outlinesInScene_Remove, slot->SoketHanderOutline.Get());
  shield->SetInstallOutline(true);
  shield->SetRemoveOutline(true);
  for (const Ref<GameObject>& clip : slot->Clips) clip->Child(0)->SetActive(true);
  clipSecondChild->SetActive(true);

  slot->OffOutline();
  for (GameObject* h : {slot->InstallOutline.Get(), slot->RemoveOutline.Get(), slot->PaintOutline.Get(),
                        slot->SoketHanderOutline.Get(), shield->InstallOutline.Get(),
                        shield->RemoveOutline.Get(), slot->Clips[0]->Child(0), slot->Clips[1]->Child(0)})
    EXPECT_FALSE(h->ActiveSelf()) << h->Path();
  EXPECT_TRUE(clipSecondChild->ActiveSelf()) << "only a clip's first child is its highlight";
  EXPECT_TRUE(Outlines().outlinesInScene_Install.empty());
  EXPECT_TRUE(Outlines().outlinesInScene_Remove.empty());

  // Slots that name each other as shields switch off once each.
  shield->Shield = slot;
  slot->SetInstallOutline(true);
  shield->OffOutline();
  EXPECT_FALSE(slot->InstallOutline->ActiveSelf());
}

// The clip path: the slot plays its attach and detach clips, and the detach clip's end event
// finishes the detach.
class SlotClipTest : public SlotTest {
 protected:
  static constexpr float kClipLength = 0.5f;

  Slot* MakeClipSlot() {
    return MakeSlot([&](Slot& s, GameObject& o) {
      auto* player = o.AddComponent<AnimationPlayer>();
      AnimationClip in;
      in.name = "FanIn";
      in.length = kClipLength;
      // The track finds the part by name under the slot object and moves it from z = -1 to 0. The
      // detach clip below runs the same way back.
      in.tracks.push_back({"Fan A", AnimatedProperty::LocalPosition, {{0, {0, 0, -1}}, {kClipLength, {0, 0, 0}}}});
      AnimationClip out;
      out.name = "FanOut";
      out.length = kClipLength;
      out.tracks.push_back({"Fan A", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {kClipLength, {0, 0, -1}}}});
      // The event is placed exactly at the clip's end and names the slot's method as text. If the
      // clip stops earlier, the event does not fire and the detach has to be finished another way.
      out.events.push_back({kClipLength, "DisConectAfterAnimation", ""});
      player->AddClip(in);
      player->AddClip(out);
      s.NeedAnimation = true;
      s.AnimationWithClips = true;
      s.ClipName_C = "FanIn";
      s.ClipName_D = "FanOut";
    });
  }
  // Frames of 0.125 s, four to a clip.
  void ClipFrames(int count) {
    // Four frames of 0.125 s make 0.5 s, the clip's length. Both values are exact in binary, so
    // the fourth frame reaches the end without a rounding error.
    for (int i = 0; i < count; ++i) world.Frame(0.125);
  }
};

TEST_F(SlotClipTest, TheDetachClipsEndEventDestroysThePart) {
  Slot* slot = MakeClipSlot();
  ClipFrames(1);  // the player starts
  AnimationPlayer* player = slot->AnimationComponent.Get();
  ASSERT_NE(player, nullptr) << "looked up on the slot object when the slot is created";

  Ref<GameObject> part = slot->Connect(fan.get(), true);
  EXPECT_TRUE(player->IsPlaying("FanIn"));
  ClipFrames(4);
  EXPECT_FALSE(player->IsPlaying());
  ExpectNear(part->LocalPosition(), {0, 0, 0});

  slot->DisConnect(true);
  EXPECT_TRUE(player->IsPlaying("FanOut"));
  EXPECT_FALSE(slot->IsOccupied());
  // At 0.375 s of 0.5 s the end event is still ahead, so the part must be there and the table must
  // not have been told.
  ClipFrames(3);
  EXPECT_TRUE(part);
  EXPECT_TRUE(table->continued.empty());
  ClipFrames(1);
  EXPECT_FALSE(part);
  EXPECT_FALSE(slot->ObjectForDestroy);
  ASSERT_EQ(table->continued.size(), 1u);
  EXPECT_EQ(table->continued[0], std::make_pair(slot, true));
}

TEST_F(SlotClipTest, AnAttachClipStartedDuringADetachClipStillRemovesTheOldPart) {
  Slot* slot = MakeClipSlot();
  ClipFrames(1);
  Ref<GameObject> old = slot->Connect(fan.get(), false);
  slot->DisConnect(true);
  ClipFrames(2);
  // The detach clip is at 0.25 s of 0.5 s. Starting the attach clip cuts it off before its event,
  // so the slot has to finish the old removal itself.
  Ref<GameObject> fresh = slot->Connect(fan.get(), true);
  ClipFrames(8);
  EXPECT_FALSE(old) << "the cut-short detach clip would never have fired its end event";
  ASSERT_TRUE(fresh);
  EXPECT_EQ(slot->ComponentObject.Get(), fresh.Get());
  // Both parts bear the name the tracks address. The template stands at (3, 4, 5), so reaching the
  // origin shows that the clip moved the new part and not the old one.
  ExpectNear(fresh->LocalPosition(), {0, 0, 0});
  EXPECT_EQ(slot->Owner()->ChildCount(), 1u);
  EXPECT_EQ(table->continued.size(), 1u);
}

// A move that cannot play would never end, and a detach would then keep its part for good.
TEST_F(SlotClipTest, AMoveThatCannotPlayEndsAtOnce) {
  const Placements p;
  enum class Kind { HiddenComputed, HiddenClips, MissingClip };
  for (const Kind kind : {Kind::HiddenComputed, Kind::HiddenClips, Kind::MissingClip}) {
    const std::string what = kind == Kind::HiddenComputed ? "hidden slot, computed move"
                             : kind == Kind::HiddenClips  ? "hidden slot, clips"
                                                          : "missing clip";
    table->continued.clear();
    Slot* slot = kind == Kind::HiddenComputed ? MakeSlot([&](Slot& s, GameObject&) { Animate(s, 4, p); })
                                              : MakeClipSlot();
    ClipFrames(1);
    // Only the detach clip's name is changed, so the attach can still play and the detach is the
    // one that finds no clip. The other two kinds hide the slot before the attach, which affects
    // both moves.
    if (kind == Kind::MissingClip) slot->ClipName_D = "Unplugged";
    else slot->Owner()->SetActive(false);

    Ref<GameObject> part = slot->Connect(fan.get(), true);
    if (kind == Kind::HiddenComputed) {
      EXPECT_EQ(part->LocalPosition(), p.connectPosition) << what;
    }
    slot->DisConnect(true);
    // One frame is far shorter than the 0.5 s clip, so the part can be gone by now only if the
    // move was ended without playing.
    ClipFrames(1);
    EXPECT_FALSE(part) << what;
    EXPECT_FALSE(slot->ObjectForDestroy) << what;
    ASSERT_EQ(table->continued.size(), 1u) << what;
    EXPECT_TRUE(table->continued[0].second) << what;
    world.DestroyImmediate(slot->Owner());
  }
}

}  // namespace
}  // namespace kb
