// A lit part's lighting: dark until powered, then the stored static colour or the stored
// sequence, which blends from colour to colour over 100 physics steps; every group shows the
// first group's colours at its own intensity.

#include <gtest/gtest.h>

#include "core/TypedPrefs.h"
#include "custom/LedKeys.h"
#include "custom/LitParts.h"
#include "hardware/Case.h"
#include "hardware/records/FrontPanel.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "hardware/records/Ram.h"

namespace kb {
namespace {

class LitPartTest : public ::testing::Test {
 protected:
  LitPartTest() { world.SetPrefs(&prefs); }

  // A memory module with two LED groups on two materials of its renderer.
  Ram* Module(const std::string& name) {
    GameObject* object = world.CreateObject(name);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->materials = {Material{}, Material{}};
    Ram* ram = object->AddComponent<Ram>();
    for (int i = 0; i < 2; ++i) {
      LedPart group;
      group.SaveKey = i == 0 ? "Bar" : "Edge";
      group.MeshRenderer = renderer;
      group.ledIndex = i;
      group.StandartColor = {0.5f, 0.25f, 1, 0.5f};
      group.LedForce = static_cast<float>(i + 1);
      group.SequenceBlocks.resize(2);  // as a template may leave it
      ram->ledParts.push_back(group);
    }
    return ram;
  }
  static const Material& Led(Ram& ram, int group) { return *ram.ledParts[static_cast<std::size_t>(group)].LedMaterial(); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0.02);
  }

  MemoryPreferenceStore prefs;
  World world;
};

void ExpectColor(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(LitPartTest, AStaticPartGlowsOnlyWhilePoweredInItsStoredColourOrItsStandardOne) {
  Ram* ram = Module("Stick");
  ram->SetLedActivity(prefs, 1, {{}, 0}, true);
  EXPECT_TRUE(Led(*ram, 0).emission);
  ExpectColor(Led(*ram, 0).emissionColor, {0.5f, 0.25f, 1, 0.5f});
  ExpectColor(Led(*ram, 1).emissionColor, {1, 0.5f, 2, 1});  // the second group's force is 2
  EXPECT_FALSE(ram->NeedSequence);

  SetVector3(prefs, LedKeys(1, {{}, 0}, "Edge", 0).StaticColor(), {0, 1, 0});
  ram->UpdateLedColor(prefs, 1, {{}, 0});
  ExpectColor(Led(*ram, 1).emissionColor, {0, 2, 0, 1});
  EXPECT_EQ(ram->ledParts[1].SelectedColor, Vector3(0, 1, 0));

  ram->SetLedActivity(prefs, 1, {{}, 0}, false);
  EXPECT_FALSE(Led(*ram, 0).emission || Led(*ram, 1).emission);
}

TEST_F(LitPartTest, AStoredSequenceBlendsThroughTheFirstGroupsColoursOnThePhysicsStep) {
  Ram* ram = Module("Stick");
  const LedKeys first(2, {{}, 1}, "Bar", 0);
  SetBool(prefs, first.SequenceFormat(), true);
  SetVector3(prefs, first.SequenceColor(0), {1, 0, 0});
  SetVector3(prefs, first.SequenceColor(1), {0, 0, 1});
  ram->SetLedActivity(prefs, 2, {{}, 1}, true);
  ASSERT_TRUE(ram->NeedSequence);
  ASSERT_EQ(ram->ledParts[0].SequenceBlocks.size(), 6u);
  EXPECT_EQ(ram->ledParts[0].SequenceBlocks[2], Vector3(0.5f, 0.25f, 1));  // not stored: the standard colour

  Steps(50);  // the blend's 51st step of 100
  ExpectColor(Led(*ram, 0).emissionColor, {0.49f, 0, 0.51f, 1});
  ExpectColor(Led(*ram, 1).emissionColor, {0.98f, 0, 1.02f, 2});
  Steps(49);
  ExpectColor(Led(*ram, 0).emissionColor, {0, 0, 1, 1});
  Steps(1);  // the next pair begins: blue towards the third colour
  EXPECT_EQ(ram->currentBlock, 1);
  EXPECT_EQ(ram->nextBlock, 2);
  ExpectColor(Led(*ram, 0).emissionColor, {0.005f, 0.0025f, 1, 1});

  ram->Sync();
  EXPECT_EQ(ram->currentBlock, 0);
  EXPECT_EQ(ram->nextBlock, 1);
  EXPECT_EQ(ram->lerpIteration, 1);
}

// Table 1 with slot 12 and table 11 with slot 2 once wrote one key, as did table 1 with
// slot 22 and table 12 with slot 2: now each shows its own colour.
TEST_F(LitPartTest, PartsWhoseTableAndSlotDigitsRunTogetherKeepTheirOwnColours) {
  struct Place {
    int table;
    int slot;
    Vector3 colour;
  };
  const Place places[] = {{1, 12, {1, 0, 0}}, {11, 2, {0, 1, 0}}, {1, 22, {0, 0, 1}}, {12, 2, {1, 1, 0}}};
  for (const Place& p : places) SetVector3(prefs, LedKeys(p.table, {{}, p.slot}, "Bar", 20).StaticColor(), p.colour);
  for (const Place& p : places) {
    Ram* ram = Module("Stick " + std::to_string(p.table));
    ram->SetLedActivity(prefs, p.table, {{}, p.slot}, true);
    ExpectColor(Led(*ram, 0).emissionColor, {p.colour.x, p.colour.y, p.colour.z, 0.5f});
  }
}

// A part that leaves takes the keys of its own place and groups, but not one
// that a part staying on the table reads too (the front panel shares the case's place).
TEST_F(LitPartTest, DeletingALeavingPartsLightingKeepsWhatTheStayingPartsRead) {
  GameObject* body = world.CreateObject("Case");
  Case* computer = body->AddComponent<Case>();
  computer->LedParts.resize(1);
  computer->LedParts[0].SaveKey = "Strip";
  computer->FrontPanelSlot = world.CreateObject("Front Slot", body)->AddComponent<Slot>();
  GameObject* front = world.CreateObject("Front", computer->FrontPanelSlot->Owner());
  computer->FrontPanelSlot->ComponentObject = front;
  front->AddComponent<FrontPanel>()->ledParts.resize(2);
  front->GetComponent<FrontPanel>()->ledParts[0].SaveKey = "Bar";
  front->GetComponent<FrontPanel>()->ledParts[1].SaveKey = "Strip";
  for (const char* key : {"StaticColor: 1|0|Strip", "StaticColor: 1|0|Bar", "SequenceColor 1|0|3|Bar",
                          "SequenceFormat: 1|0|Bar", "StaticColor: 2|0|Bar"})
    SetVector3(prefs, key, {1, 0, 1});

  DeleteLighting(prefs, 1, *computer, front);
  EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"StaticColor: 1|0|Strip", "StaticColor: 2|0|Bar"}));
  DeleteLighting(prefs, 1, *computer);
  EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"StaticColor: 2|0|Bar"}));
}

}  // namespace
}  // namespace kb
