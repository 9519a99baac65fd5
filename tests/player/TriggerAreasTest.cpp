// The trigger components of the player layer: the fit-test probe, the player areas, the
// outline areas, and the outlines that go once the scene has loaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlinePass.h"
#include "engine/scene/World.h"
#include "player/OffOutlineOnStart.h"
#include "player/OnTrigerOutline.h"
#include "player/OutlineActivity.h"
#include "player/PlayerColiderChecker.h"
#include "player/StayColidersCheck.h"

namespace kb {
namespace {

// Contacts are worked out while a frame runs, so the tests place their objects, call Step, and
// only then read what the components have noted. Boxes 0.5 apart along x overlap; those 5 apart do
// not.
class TriggerAreasTest : public ::testing::Test {
 protected:
  // The log is shared by all tests of the program, so messages of an earlier test must not be
  // found by this one.
  TriggerAreasTest() { Log::Clear(); }

  GameObject* Box(const std::string& name, Vector3 position, GameObject* parent = nullptr, bool trigger = false) {
    GameObject* object = world.CreateObject(name, parent);
    object->SetPosition(position);
    object->AddComponent<BoxCollider>()->isTrigger = trigger;
    return object;
  }

  // A probe on its own trigger box, belonging to `part`.
  StayColidersCheck* Probe(const std::string& name, Vector3 position, GameObject* part = nullptr) {
    // Built outside the world so that the trigger flag and the part are already set when the world
    // takes the object over.
    auto object = std::make_unique<GameObject>(name);
    object->SetPosition(position);
    object->AddComponent<BoxCollider>()->isTrigger = true;
    auto* probe = object->AddComponent<StayColidersCheck>();
    probe->ParentObject = part;
    world.Adopt(std::move(object), part);
    return probe;
  }

  void Step() { world.Frame(Time::kFixedStep); }

  World world;
};

TEST_F(TriggerAreasTest, AProbeCountsOnlyProbesButRecordsWhatItTouches) {
  const struct {
    int layer;
    bool stay;
  } cases[] = {{0, false}, {kProbeLayer, true}};
  for (const auto& c : cases) {
    StayColidersCheck* probe = Probe("Trial Fan Probe", {0, 0, 0});
    // The helper sets no layer, so the component itself must have moved its object to the probe
    // layer.
    EXPECT_EQ(probe->Owner()->layer, kProbeLayer);
    GameObject* other = Box("Cable", {0.5f, 0, 0});
    other->layer = c.layer;
    Step();
    // A contact on layer 0 is recorded but does not count as a touch; on the probe layer it does
    // both.
    EXPECT_EQ(probe->ColisionObject.Get(), other) << "layer " << c.layer;
    EXPECT_EQ(probe->stay, c.stay) << "layer " << c.layer;

    // Enabling again re-reads the recorded contact.
    probe->Owner()->SetActive(false);
    other->SetActive(false);
    probe->Owner()->SetActive(true);
    EXPECT_FALSE(probe->stay) << "layer " << c.layer << ": the contact is hidden";
    // Both objects go, or the next round's probe would start out touching this round's.
    world.DestroyImmediate(probe->Owner());
    world.DestroyImmediate(other);
  }
}

// A fit test reads the probe after a few steps; neither the order of the contacts within a
// step nor a contact that ended may change its answer.
TEST_F(TriggerAreasTest, AProbeTouchedInAStepStaysTouchedWhateverElseItMeetsAndLetsGoAfter) {
  StayColidersCheck* probe = Probe("Trial Fan Probe", {0, 0, 0});
  GameObject* board = Box("Board Probe", {0.5f, 0, 0}, nullptr, true);
  board->layer = kProbeLayer;
  // These overlap the probe as well, but on the other side and outside the probe layer. None of
  // them may replace the board as the recorded contact or clear the touch.
  for (const char* name : {"Case Colider", "Slot Highlight", "Floor"}) Box(name, {-0.5f, 0, 0}, nullptr, true);
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_TRUE(probe->stay) << "step " << i;
    EXPECT_EQ(probe->ColisionObject.Get(), board) << "step " << i;
  }
  // The copy is tried at a free place: once a step has passed, nothing is touched.
  probe->Owner()->SetPosition({0, 10, 0});
  Step();
  Step();
  EXPECT_FALSE(probe->stay);
}

// Adds an outline manager that has only its remove pass linked, as the probes light nothing but
// remove highlights. The pass is linked before the world adopts the object.
class ProbeOutlineTest : public TriggerAreasTest {
 protected:
  ProbeOutlineTest() {
    auto systems = std::make_unique<GameObject>("Systems");
    removePass = systems->AddComponent<OutlinePass>();
    systems->AddComponent<OutlineActivity>()->RemoveOutlineFeature = removePass;
    world.Adopt(std::move(systems));
  }

  OutlineActivity& Outlines() { return *OutlineActivity::instance.Get(); }

  OutlinePass* removePass = nullptr;
};

TEST_F(ProbeOutlineTest, WithoutAContactNothingLights) {
  StayColidersCheck* probe = Probe("Trial Fan Probe", {0, 0, 0});
  Step();
  probe->OnColisionOutline();
  EXPECT_TRUE(Log::Contains("ColisionObjectIsNUll"));
  EXPECT_TRUE(Outlines().outlinesInScene_Remove.empty());
  Step();
  EXPECT_FALSE(removePass->Enabled());
}

// The probe of a fitted part sits under the part, which sits in a slot whose second child is
// the slot's remove highlight.
TEST_F(ProbeOutlineTest, AContactLightsTheRemoveHighlightOfTheSlotHoldingThePart) {
  GameObject* slot = world.CreateObject("Fan Slot");
  // Created before the remove highlight, so that the latter becomes the second child; swapping
  // these lines would make the probe light the wrong object.
  world.CreateObject("Install", slot)->SetActive(false);
  GameObject* highlight = world.CreateObject("Remove", slot);
  highlight->SetActive(false);
  GameObject* part = world.CreateObject("Fan A", slot);
  Probe("Probe", {0, 0, 0}, part);
  // The way to the highlight runs from the touched probe to its part, from the part to the slot
  // above it, and from there to the slot's second child. The trial probe itself belongs to no
  // part.
  StayColidersCheck* trial = Probe("Trial Radiator Probe", {0.5f, 0, 0});
  Step();
  ASSERT_TRUE(trial->stay);

  trial->OnColisionOutline();
  EXPECT_TRUE(highlight->ActiveSelf());
  ASSERT_EQ(Outlines().outlinesInScene_Remove.size(), 1u);
  EXPECT_EQ(Outlines().outlinesInScene_Remove[0].Get(), highlight);
  Step();
  EXPECT_TRUE(removePass->Enabled()) << "the probe asks for a refresh";
}

TEST_F(ProbeOutlineTest, AContactOutsideASlotLightsNothing) {
  Box("Wall", {0.5f, 0, 0})->layer = kProbeLayer;  // not a probe
  StayColidersCheck* trial = Probe("Trial Probe", {0, 0, 0});
  Probe("Loose Probe", {-0.5f, 0, 0});                // a probe of no part
  Step();
  // Makes sure a contact was recorded, since an empty list would otherwise prove only the case
  // without a contact. Whichever of the two neighbours it is, neither leads to a part in a slot.
  ASSERT_TRUE(trial->ColisionObject);
  trial->OnColisionOutline();
  EXPECT_TRUE(Outlines().outlinesInScene_Remove.empty());
}

TEST_F(TriggerAreasTest, PlayerAreasAnswerOnlyThePlayer) {
  for (const char* tag : {"Player", "Untagged"}) {
    const bool isPlayer = std::string(tag) == "Player";
    GameObject* area = Box("Table Area", {0, 0, 0}, nullptr, true);
    auto* checker = area->AddComponent<PlayerColiderChecker>();
    int entered = 0, left = 0;
    checker->OnTrigerEnter.Add([&] { ++entered; });
    checker->OnTrigerExit.Add([&] { ++left; });
    GameObject* walker = Box("Walker", {5, 0, 0});
    walker->tag = tag;
    // A step with the walker still outside, so that moving in is a real change.
    Step();

    walker->SetPosition({0.5f, 0, 0});
    Step();
    // The second step inside must not count as another entry.
    Step();
    EXPECT_EQ(entered, isPlayer ? 1 : 0) << tag;
    EXPECT_EQ(left, 0) << tag;
    walker->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(left, isPlayer ? 1 : 0) << tag;
    // The actions hold references to this round's counters, so the area has to go before the
    // counters do.
    world.DestroyImmediate(area);
    world.DestroyImmediate(walker);
  }
}

TEST_F(TriggerAreasTest, OutlineAreasLightTheirObjectsOnlyWhileSomethingIsHeld) {
  const struct {
    const char* tag;
    bool holding;
    bool lit;
  } cases[] = {
      {"Hands", true, true},
      {"Hands", false, false},
      {"Player", true, false},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.tag) + (c.holding ? " holding" : " empty-handed");
    GameObject* area = Box("Shelf Area", {0, 0, 0}, nullptr, true);
    auto* outlineArea = area->AddComponent<OnTrigerOutline>();
    outlineArea->TargetTag = "Hands";
    GameObject* shelves[2];
    for (int i = 0; i < 2; ++i) {
      shelves[i] = world.CreateObject("Shelf " + std::to_string(i));
      // Object and outline both start off, so lighting a shelf has to switch on each of them.
      shelves[i]->AddComponent<Outline>()->SetEnabled(false);
      shelves[i]->SetActive(false);
      outlineArea->OutlineObjects.emplace_back(shelves[i]);
    }
    GameObject* held = world.CreateObject("Carried Case");
    if (c.holding) outlineArea->ChangeRaycast(held);
    GameObject* hands = Box("Hands", {5, 0, 0});
    hands->tag = c.tag;
    Step();

    hands->SetPosition({0.5f, 0, 0});
    Step();
    for (GameObject* shelf : shelves) {
      EXPECT_EQ(shelf->ActiveSelf(), c.lit) << what;
      EXPECT_EQ(shelf->GetComponent<Outline>()->Enabled(), c.lit) << what;
    }

    // Leaving switches them off even once nothing is held any more.
    outlineArea->ChangeRaycast(nullptr);
    // Shown by hand in every case, so that switching off can be seen even where nothing was lit.
    // Only the tag decides here: the hands hide the shelves though nothing is held, and the player
    // leaves them as they are.
    for (GameObject* shelf : shelves) shelf->SetActive(true);
    hands->SetPosition({5, 0, 0});
    Step();
    const bool targetLeft = std::string(c.tag) == "Hands";
    for (GameObject* shelf : shelves) EXPECT_EQ(shelf->ActiveSelf(), !targetLeft) << what;
    for (GameObject* o : {area, held, hands, shelves[0], shelves[1]}) world.DestroyImmediate(o);
  }
}

TEST_F(TriggerAreasTest, StartUpOutlinesGoSevenSecondsIn) {
  GameObject* hint = world.CreateObject("Laptop Hint");
  auto* outline = hint->AddComponent<Outline>();
  hint->AddComponent<OffOutlineOnStart>();
  world.Frame(0.25);  // the game starts
  // The delay counts from the first frame: 27 × 0.25 s make 6.75 s, and one more frame makes 7.
  // Quarters of a second add up without rounding, so the limit is met exactly.
  for (int i = 0; i < 27; ++i) world.Frame(0.25);
  EXPECT_TRUE(hint->ActiveSelf()) << "6.75 s in";
  EXPECT_TRUE(outline->Enabled());
  world.Frame(0.25);
  EXPECT_FALSE(hint->ActiveSelf()) << "7 s in";
  EXPECT_FALSE(outline->Enabled());
}

}  // namespace
}  // namespace kb
