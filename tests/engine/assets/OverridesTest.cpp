// Template copies with overrides: fields anywhere in the copy, headers of descendants, added
// components, removed children, nested copies, and the errors each kind can make.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/assets/AssetTestSupport.h"

namespace kb::test {
namespace {

TEST_F(Assets, OverridesChangeTheCopyAndLeaveTheTemplateAlone) {
  const GameObject* row = library.Template("PanelRow");
  ASSERT_NE(row, nullptr) << ::testing::PrintToString(Log::Lines());
  const GameObject* left = row->FindChild("Left");
  const GameObject* right = row->FindChild("Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);

  const auto* leftKnob = left->FindPath("Knob")->GetComponent<TestGadget>();
  EXPECT_EQ(leftKnob->count, 5);
  EXPECT_EQ(right->FindPath("Knob")->GetComponent<TestGadget>()->count, 1);
  // A path into a record or a list changes that one value and keeps the rest.
  EXPECT_EQ(leftKnob->part.weight, 7);
  EXPECT_EQ(leftKnob->part.label, "knob");
  EXPECT_EQ(leftKnob->numbers, (std::vector<int>{1, 9, 3}));

  const GameObject* light = left->FindChild("Light");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(left->FindChild("Lamp"), nullptr);
  EXPECT_EQ(light->tag, "Lit");
  EXPECT_EQ(light->layer, 3);
  EXPECT_FALSE(light->ActiveSelf());
  EXPECT_EQ(light->LocalPosition(), (Vector3{1, 2, 3}));

  EXPECT_EQ(left->FindChild("Cap"), nullptr);
  EXPECT_NE(right->FindPath("Cap/Screw"), nullptr);
  EXPECT_EQ(left->FindChild("Knob")->GetComponents<TestProbe>().size(), 1u);
  EXPECT_EQ(left->FindChild("Knob")->GetComponent<TestProbe>()->label, "added");

  // References in an override resolve from the file's top, into a sibling copy; those the
  // override leaves alone still point into the copy itself.
  auto* lg = left->GetComponent<TestGadget>();
  EXPECT_EQ(lg->target, right->FindChild("Knob"));
  ASSERT_EQ(lg->onFire.Bound().size(), 1u);
  EXPECT_EQ(lg->onFire.Bound()[0].target.GetObject(), right->FindChild("Knob")->GetComponent<TestGadget>());
  EXPECT_EQ(lg->text, "panel");
  EXPECT_EQ(right->GetComponent<TestGadget>()->target, right->FindChild("Knob"));

  const GameObject* panel = library.Template("Panel");
  EXPECT_EQ(panel->FindPath("Knob")->GetComponent<TestGadget>()->count, 1);
  EXPECT_NE(panel->FindChild("Lamp"), nullptr);
  EXPECT_NE(panel->FindChild("Cap"), nullptr);
}

TEST_F(Assets, OverridesReachIntoNestedCopiesOfAScene) {
  ASSERT_TRUE(world.LoadScene("overrides")) << ::testing::PrintToString(Log::Lines());
  GameObject* row = world.Find("Row");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(world.Find("Row/Left/Knob")->GetComponent<TestGadget>()->text, "deep");
  EXPECT_EQ(world.Find("Row/Left/Knob")->GetComponent<TestGadget>()->count, 5);  // the template's override stays
  EXPECT_EQ(world.Find("Row/Right")->GetComponent<TestGadget>()->target, library.Template("Board"));
  EXPECT_FALSE(world.Find("Row/Right/Lamp")->GetComponent<TestProbe>()->Enabled());
  EXPECT_EQ(world.Find("Row/Right/Knob")->GetComponent<TestGadget>()->peer,
            world.Find("Desk")->GetComponent<TestGadget>());
  // A renamed descendant is found under its new name.
  EXPECT_EQ(world.Find("Desk")->GetComponent<TestGadget>()->target, world.Find("Row/Left/Light"));

  // Only the probes left on come to life: Left's lamp is inactive, Right's switched off.
  EXPECT_EQ(HooksNamed("Enable"), (std::vector<std::string>{"added:Enable"}));

  // The bound action set by an override calls into the live sibling.
  world.Find("Row/Left")->GetComponent<TestGadget>()->onFire.Invoke();
  EXPECT_EQ(world.Find("Row/Right/Knob")->GetComponent<TestGadget>()->count, 3);
}

struct BadOverride {
  const char* copy;
  std::vector<std::string> fragments;  // all on one log line, beside the file and the copy's path
  friend void PrintTo(const BadOverride& c, std::ostream* os) { *os << c.copy; }
};

class BadOverrides : public Assets, public ::testing::WithParamInterface<BadOverride> {};

// Every broken override of the file is reported, each with the file, the copy and the override.
TEST_P(BadOverrides, AreEachLoggedWithTheFileTheCopyAndTheOverride) {
  EXPECT_EQ(library.Template("BadOverrides"), nullptr);
  std::vector<std::string> fragments = {"templates/BadOverrides.json",
                                        std::string("BadOverrides/") + GetParam().copy};
  fragments.insert(fragments.end(), GetParam().fragments.begin(), GetParam().fragments.end());
  EXPECT_TRUE(LoggedTogether(fragments)) << ::testing::PrintToString(Log::Lines());
}

INSTANTIATE_TEST_SUITE_P(
    Assets, BadOverrides,
    ::testing::Values(
        BadOverride{"Lost", {"overrides[0]", "the path \"Nowhere\" finds nothing in the copy"}},
        BadOverride{"Alien", {"overrides[0] Knob", "unknown component type \"NoSuchThing\""}},
        BadOverride{"Absent", {"overrides[0] Knob", "the object has no TestProbe"}},
        BadOverride{"Unknown", {"overrides[0] Knob.TestGadget", "unknown field \"colour\""}},
        BadOverride{"Kind", {"overrides[0] Knob.TestGadget.count", "expected a whole number"}},
        BadOverride{"Aim", {"overrides[0].TestGadget.target", "no object at \"BadOverrides/Nowhere\""}},
        BadOverride{"Act", {"overrides[0].TestGadget.onFire[0]", "no method \"Explode\""}},
        BadOverride{"Head", {"overrides[0] Lamp", "\"layer\": 40"}},
        BadOverride{"Self", {"overrides[0]", "a copy cannot remove itself"}},
        BadOverride{"Odd", {"overrides[0] Cap", "a removal is"}},
        BadOverride{"Half", {"overrides[0] Knob", "a field override is"}},
        BadOverride{"Flat", {"overrides must be a list"}},
        BadOverride{"Far", {"Knob.TestGadget.numbers[5]", "has 3 elements, no [5]"}},
        BadOverride{"Deep", {"Knob.TestGadget.part.colour", "no field \"colour\""}},
        BadOverride{"Flatten", {"Knob.TestGadget.count[0]", "\"count\" is a single value"}},
        BadOverride{"Garbled", {"Knob.TestGadget", "\"numbers[x]\" is not a field path"}},
        BadOverride{"Weighty", {"Knob.TestGadget.part.weight", "expected a whole number"}},
        BadOverride{"Plain", {"overrides belong to a template copy"}}),
    [](const auto& info) { return std::string(info.param.copy); });

TEST_F(Assets, ATemplateCopyingItselfThroughOthersIsRefusedWithTheChainNamed) {
  EXPECT_EQ(library.Template("LoopC"), nullptr);
  EXPECT_TRUE(Log::Contains("Template LoopC contains itself: LoopC -> LoopD -> LoopC"))
      << ::testing::PrintToString(Log::Lines());
  EXPECT_EQ(library.Template("LoopD"), nullptr);
}

}  // namespace
}  // namespace kb::test
