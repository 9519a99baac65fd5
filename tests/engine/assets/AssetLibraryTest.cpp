/*
 * Checks how asset files become objects: templates read from JSON, templates nested in others, and
 * scenes loaded into a world. The Assets fixture gives each test a library over the test data and
 * a world that uses it, and clears the shared log and hook list first. A template is built once
 * and stays outside any world; nested instances, scenes and run-time copies are made from it, with
 * references inside the copied tree pointing into the copy. The failing cases expect no object and
 * a log line that names the file and the place in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/assets/AssetTestSupport.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;

TEST_F(Assets, ATemplateHasItsHeaderComponentsAndChildren) {
  const GameObject* board = library.Template("Board");
  ASSERT_NE(board, nullptr) << Log::Lines().back();
  EXPECT_EQ(board->name, "Board");
  EXPECT_EQ(board->tag, "Hardware");
  EXPECT_EQ(board->layer, 2);
  EXPECT_EQ(board->LocalPosition(), (Vector3{0, 1, 0}));
  // Rotations are compared by the angle between them, which leaves room for rounding in the
  // quaternions.
  EXPECT_LT(Angle(board->LocalRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(board->LocalScale(), (Vector3{2, 2, 2}));
  // Belonging to no world is what keeps the template lifeless; the empty hook list at the end
  // depends on it.
  EXPECT_EQ(board->GetWorld(), nullptr);
  ASSERT_NE(board->FindPath("Socket/Pin"), nullptr);
  EXPECT_FALSE(board->FindPath("Socket/Pin")->ActiveSelf());

  auto* g = board->GetComponent<TestGadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->flag);
  EXPECT_EQ(g->count, 3);
  EXPECT_EQ(g->speed, 0.5f);
  EXPECT_EQ(g->text, "board");
  EXPECT_EQ(g->size, (Vector2{4, 3}));
  EXPECT_EQ(g->offset, (Vector3{1, 2, 3}));
  EXPECT_LT(Angle(g->turn, Quaternion::Euler(0, 45, 0)), 0.01f);
  EXPECT_FLOAT_EQ(g->tint.r, 1);
  EXPECT_FLOAT_EQ(g->tint.g, 0);
  EXPECT_NEAR(g->tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(g->mode, GadgetMode::Blink);
  EXPECT_EQ(g->numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(g->part.label, "bios");
  EXPECT_EQ(g->part.weight, 2);

  auto* probe = board->GetComponent<TestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FALSE(probe->Enabled());
  EXPECT_EQ(probe->label, "board probe");
  EXPECT_TRUE(Hooks().empty());  // templates never come to life
}

TEST_F(Assets, ReferencesArePathsFromTheTopResolvedAfterEveryObjectExists) {
  const GameObject* board = library.Template("Board");
  ASSERT_NE(board, nullptr);
  const GameObject* socket = board->FindChild("Socket");
  auto* g = board->GetComponent<TestGadget>();
  EXPECT_EQ(g->target, socket->FindChild("Pin"));  // written before Pin is built
  // The field's type decides what a path yields: target holds the object itself, peer the
  // TestGadget found on it.
  EXPECT_EQ(g->peer, socket->GetComponent<TestGadget>());
  ASSERT_EQ(g->targets.size(), 3u);
  EXPECT_EQ(g->targets[0], board);
  EXPECT_EQ(g->targets[1], socket);
  // An empty entry keeps its place in the list, so the size stays 3.
  EXPECT_FALSE(g->targets[2]);
  // The two gadgets point at each other, so no order of building could fill both fields on the
  // way; both have to exist first.
  EXPECT_EQ(socket->GetComponent<TestGadget>()->peer, g);

  const std::vector<BoundAction>& actions = g->onFire.Bound();
  ASSERT_EQ(actions.size(), 3u);
  // An action's target may be a component, as here, or a whole object, as in the next action.
  EXPECT_EQ(actions[0].target.GetObject(), socket->GetComponent<TestGadget>());
  EXPECT_EQ(actions[0].method, "Add");
  EXPECT_EQ(actions[1].target.GetObject(), socket->FindChild("Pin"));
  EXPECT_TRUE(actions[2].argument.IsEmpty());
}

TEST_F(Assets, TemplatesAreLoadedOnceAndCompareByIdentity) {
  const GameObject* board = library.Template("Board");
  // The second call returns the same pointer, which is what lets templates be compared by address.
  EXPECT_EQ(library.Template("Board"), board);
  EXPECT_EQ(library.TemplateName(board), "Board");
  // Only the top object of a template has a template name; a child gives an empty string.
  EXPECT_EQ(library.TemplateName(board->FindChild("Socket")), "");

  // "template:Board" in another template is that same object.
  const GameObject* casing = library.Template("Case");
  ASSERT_NE(casing, nullptr);
  EXPECT_EQ(casing->GetComponent<TestGadget>()->target, board);
  // BadJson is listed although it does not load, so a listed name is no promise that Template
  // returns an object. The superset check lets more test files be added.
  EXPECT_THAT(library.TemplateNames(), ::testing::IsSupersetOf({"Board", "Case", "BadJson"}));
}

TEST_F(Assets, NestedTemplatesAreCopiesWithTheirOwnNamePlacementAndAdditions) {
  const GameObject* board = library.Template("Board");
  const GameObject* casing = library.Template("Case");
  ASSERT_NE(casing, nullptr);
  ASSERT_EQ(casing->ChildCount(), 2u);

  const GameObject* main = casing->FindChild("Main");
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main, board);
  EXPECT_EQ(main->LocalPosition(), (Vector3{1, 0, 0}));
  // The instance sets its own position but no rotation, so the turn of 90 degrees from Board
  // remains.
  EXPECT_LT(Angle(main->LocalRotation(), board->LocalRotation()), 0.01f);  // kept from the template
  EXPECT_EQ(main->tag, "Hardware");
  ASSERT_EQ(main->ChildCount(), 2u);
  EXPECT_EQ(main->Child(0)->name, "Socket");
  EXPECT_EQ(main->Child(1)->name, "Extra");
  // The gadget and the probe from Board, then the added probe behind them, which is why back()
  // finds it.
  ASSERT_EQ(main->Components().size(), 3u);
  EXPECT_EQ(main->GetComponents<TestProbe>().back()->label, "added");

  // The copy points into itself, not into the template.
  auto* mg = main->GetComponent<TestGadget>();
  EXPECT_EQ(mg->target, main->FindPath("Socket/Pin"));
  EXPECT_EQ(mg->onFire.Bound()[0].target.GetObject(), main->FindChild("Socket")->GetComponent<TestGadget>());

  const GameObject* second = casing->Child(1);
  EXPECT_EQ(second->name, "Board");
  EXPECT_FALSE(second->ActiveSelf());
  // This instance keeps Board's name and position and only differs in being inactive.
  EXPECT_EQ(second->LocalPosition(), board->LocalPosition());

  // References from outside into an instance.
  auto* cg = casing->GetComponent<TestGadget>();
  // The path leads through Main into objects copied from Board, so the instance must be complete
  // before the outer references are looked up.
  EXPECT_EQ(cg->peer, main->FindChild("Socket")->GetComponent<TestGadget>());
  EXPECT_EQ(cg->onFire.Bound()[0].target.GetObject(), mg);
}

TEST_F(Assets, ASceneLoadsIntoTheWorldAndItsCopiesWork) {
  ASSERT_TRUE(world.LoadScene("workshop"));
  GameObject* desk = world.Find("Desk");
  GameObject* rig = world.Find("Rig");
  ASSERT_NE(desk, nullptr);
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->GetWorld(), &world);
  EXPECT_EQ(rig->LocalPosition(), (Vector3{0, 0, 5}));
  auto* dg = desk->GetComponent<TestGadget>();
  EXPECT_EQ(dg->target, world.Find("Rig/Board"));  // a forward reference to a later top
  EXPECT_EQ(dg->peer, rig->GetComponent<TestGadget>());
  // The second board is inactive; on the first, only the added probe is switched on.
  EXPECT_THAT(Hooks(), ElementsAre("board probe:Create", "added:Create", "added:Enable"));

  // The scene's actions call the scene's components.
  auto* mainGadget = world.Find("Rig/Main")->GetComponent<TestGadget>();
  // Main's count is 3, as in the template, and this call adds one to make 4.
  rig->GetComponent<TestGadget>()->onFire.Invoke();
  EXPECT_EQ(mainGadget->count, 4);
  // One call runs Main's bound actions together: Socket counts up, Pin is switched on although the
  // template has it off, and the text becomes the value passed here.
  mainGadget->onFire.Invoke(std::string("fired"));
  EXPECT_EQ(world.Find("Rig/Main/Socket")->GetComponent<TestGadget>()->count, 4);
  EXPECT_TRUE(world.Find("Rig/Main/Socket/Pin")->ActiveSelf());
  EXPECT_EQ(mainGadget->text, "fired");
  // Copies share no fields with their template, so its text is untouched.
  EXPECT_EQ(library.Template("Board")->GetComponent<TestGadget>()->text, "board");

  // So does a copy made at run time.
  GameObject* copy = world.Instantiate(*library.Template("Case"));
  EXPECT_EQ(copy->name, "Case(Clone)");
  auto* cg = copy->GetComponent<TestGadget>();
  // Board lies outside the copied tree, so this reference still points at the library's template,
  // while peer, which lies inside, moves to the copy.
  EXPECT_EQ(cg->target, library.Template("Board"));
  EXPECT_EQ(cg->peer, copy->FindPath("Main/Socket")->GetComponent<TestGadget>());
  cg->onFire.Invoke();
  EXPECT_EQ(copy->FindChild("Main")->GetComponent<TestGadget>()->count, 4);
  // Only the copy's Main counted. Had its action still pointed at the scene's Main, this would be
  // 5.
  EXPECT_EQ(mainGadget->count, 4);
}

struct BrokenCase {
  // Serves as the template to load and, with dots and slashes removed, as the test's name.
  const char* name;
  std::vector<std::string> fragments;  // all on one log line
  // GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
  // would show the struct's raw bytes.
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenTemplates : public Assets, public ::testing::WithParamInterface<BrokenCase> {};

// In the expected places a slash goes down to a child object, a dot into a component and its
// fields, and brackets give the index of an action.
TEST_P(BrokenTemplates, FailToLoadWithALogLineNamingTheFileAndThePlace) {
  const BrokenCase& c = GetParam();
  EXPECT_EQ(library.Template(c.name), nullptr);
  EXPECT_TRUE(LoggedTogether(c.fragments)) << ::testing::PrintToString(Log::Lines());

  // A failed template stays failed, without crashing or loading half of it.
  EXPECT_EQ(library.Template(c.name), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenTemplates,
    ::testing::Values(
        BrokenCase{"BadJson", {"templates/BadJson.json", "not valid JSON", "line 2"}},
        BrokenCase{"BadType", {"templates/BadType.json", "BadType/Child", "unknown component type \"NoSuchThing\""}},
        BrokenCase{"BadField", {"templates/BadField.json", "BadField.TestGadget", "unknown field \"colour\""}},
        BrokenCase{"BadKind", {"templates/BadKind.json", "BadKind.TestGadget.part.weight", "expected a whole number"}},
        BrokenCase{"BadPath", {"templates/BadPath.json", "BadPath.TestGadget.target", "no object at \"BadPath/Nowhere\""}},
        BrokenCase{"BadTarget", {"templates/BadTarget.json", "BadTarget.TestGadget.peer", "has no TestGadget"}},
        BrokenCase{"BadMethod", {"templates/BadMethod.json", "BadMethod.TestGadget.onFire[0]", "no method \"Explode\""}},
        BrokenCase{"SelfLoop", {"templates/SelfLoop.json", "SelfLoop/Inner", "template \"SelfLoop\" does not load"}},
        BrokenCase{"BadName", {"templates/BadName.json", "BadName.TestGadget.target", "../Board"}},
        BrokenCase{"Missing", {"templates/Missing.json", "cannot be read"}},
        BrokenCase{"../Board", {"\"../Board\" is not a plain asset name"}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest allows only letters, digits and underscores in these names, so "../Board"
      // becomes "Board", which must not clash with another case.
      std::erase_if(name, [](char c) { return c == '.' || c == '/'; });
      return name;
    });

TEST_F(Assets, EveryErrorOfAFileIsLogged) {
  // One file with three faults: reading goes on after the first, so an author sees them together.
  EXPECT_EQ(library.Template("BadHeader"), nullptr);
  EXPECT_TRUE(LoggedTogether({"templates/BadHeader.json", "BadHeader", "\"layer\": 40"}));
  EXPECT_TRUE(LoggedTogether({"templates/BadHeader.json", "BadHeader", "\"position\": [1,2]"}));
  EXPECT_TRUE(LoggedTogether({"templates/BadHeader.json", "BadHeader", "unknown key \"flavour\""}));
}

TEST_F(Assets, ALoopOfTemplatesFailsEveryTemplateInIt) {
  EXPECT_EQ(library.Template("SelfLoop"), nullptr);
  EXPECT_TRUE(Log::Contains("Template SelfLoop contains itself"));

  // LoopA needs LoopB, which needs LoopA while that is still loading. The inner request fails, so
  // LoopB fails, and then LoopA with it.
  EXPECT_EQ(library.Template("LoopA"), nullptr);
  EXPECT_TRUE(Log::Contains("Template LoopA contains itself"));
  EXPECT_TRUE(LoggedTogether({"templates/LoopB.json", "template \"LoopA\" does not load"}));
  EXPECT_TRUE(LoggedTogether({"templates/LoopA.json", "template \"LoopB\" does not load"}));
  EXPECT_EQ(library.Template("LoopB"), nullptr);
}

TEST_F(Assets, ABrokenSceneKeepsTheCurrentOne) {
  // A good scene comes first, so there is something that the three failed loads below could
  // destroy.
  ASSERT_TRUE(world.LoadScene("lifecycle"));
  EXPECT_FALSE(world.LoadScene("broken"));
  EXPECT_TRUE(LoggedTogether({"scenes/broken.json", "template \"BadKind\" does not load"}));
  EXPECT_FALSE(world.LoadScene("nowhere"));
  EXPECT_FALSE(world.LoadScene("../scenes/lifecycle"));
  EXPECT_TRUE(Log::Contains("Scene name \"../scenes/lifecycle\" is not a plain asset name"));
  EXPECT_EQ(world.SceneName(), "lifecycle");
  EXPECT_NE(world.Find("First/Inner"), nullptr);
  // A scene that fails to load must leave none of its objects in the world.
  EXPECT_EQ(world.Find("Fine"), nullptr);

  // This world was never given a library through SetAssets, so LoadScene fails with a log line.
  World bare;
  EXPECT_FALSE(bare.LoadScene("lifecycle"));
  EXPECT_TRUE(Log::Contains("LoadScene lifecycle: no asset library"));
}

TEST(AssetNames, ArePlainNamesWithoutFolders) {
  for (const char* good : {"Board", "Board v2.1", "case_small-3"}) EXPECT_TRUE(IsValidAssetName(good)) << good;
  // Single dots and spaces are fine, as the good names show, but two dots in a row are refused
  // even inside a name, and so is a tab.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "a..b", "/abs", "tab\there"})
    EXPECT_FALSE(IsValidAssetName(bad)) << bad;
  // The letter itself is allowed, so only the length can be the reason.
  EXPECT_FALSE(IsValidAssetName(std::string(129, 'a')));
}

TEST_F(Assets, ReadJsonStaysInsideTheFolder) {
  std::optional<nlohmann::json> scene = library.ReadJson("scenes/workshop.json");
  ASSERT_TRUE(scene);
  EXPECT_TRUE(scene->contains("objects"));
  // This path leads back to the very file read above. It is refused for stepping out of the
  // folder, wherever it ends up.
  EXPECT_FALSE(library.ReadJson("../assets/scenes/workshop.json"));
  // Joining an absolute path to a folder with std::filesystem drops the folder, so such a path
  // needs refusing as well.
  EXPECT_FALSE(library.ReadJson("/etc/hostname"));
  EXPECT_TRUE(Log::Contains("leaves the asset folder"));
}

}  // namespace
}  // namespace kb::test
