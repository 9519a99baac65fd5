/*
 * Checks what a copy of an object tree contains and where its references lead. The fixture builds
 * a template outside the world, with gadgets that hold fields of many types, references into and
 * out of the tree, and bound actions. The tests copy it with Instantiate or CloneTree and compare
 * the copy with the original. A reference to something inside the tree must lead to its
 * counterpart in the copy, one to anything else keeps its target, and the original stays
 * unchanged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/World.h"
#include "tests/engine/TestComponents.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;

// Has KB_COMPONENT but no KB_REGISTER_COMPONENT, so the cloner finds no registered type to make a
// copy from.
class Unregistered final : public Component {
  KB_COMPONENT(Unregistered)
};

class Copies : public ::testing::Test {
 protected:
  void SetUp() override {
    Hooks().clear();
    Log::Clear();
    outside = world.CreateObject("Shelf");
    outsideGadget = outside->AddComponent<TestGadget>();

    // Board (gadget, probe)
    //   Socket (gadget, switched-off probe)
    //     Led (inactive)
    board = std::make_unique<GameObject>("Board");
    board->tag = "Hardware";
    board->layer = 3;
    board->SetLocalPosition({1, 2, 3});
    board->SetLocalEulerAngles({0, 90, 0});
    board->SetLocalScale({2, 2, 2});
    // The tree has no world while it is built, so its probes log nothing and the hook log stays
    // empty until a copy comes to life.
    socket = board->AddDetachedChild(std::make_unique<GameObject>("Socket"));
    led = socket->AddDetachedChild(std::make_unique<GameObject>("Led"));
    led->SetActive(false);

    main = board->AddComponent<TestGadget>();
    board->AddComponent<TestProbe>("board probe");
    socketGadget = socket->AddComponent<TestGadget>();
    socket->AddComponent<TestProbe>("socket probe")->SetEnabled(false);

    main->flag = true;
    main->count = 7;
    main->speed = 2.5f;
    main->text = "north bridge";
    main->size = {3, 4};
    main->offset = {0.5f, -1, 2};
    main->turn = Quaternion::Euler(10, 20, 30);
    main->tint = {0.1f, 0.2f, 0.3f, 0.4f};
    main->mode = GadgetMode::Spin;
    main->numbers = {4, 5, 6};
    main->part = {"cpu", 65};
    main->target = socket;
    main->peer = socketGadget;
    // One target inside the tree and one outside it, so a single list has to be partly redirected.
    main->targets = {Ref<GameObject>(led), Ref<GameObject>(outside)};
    // The four bound calls cover a component inside the tree, an object inside it, a component
    // outside it, and the root's own gadget with an object reference as the argument.
    main->onFire.Bind({RefBase(socketGadget), "Add", 5});
    main->onFire.Bind({RefBase(led), "SetActive", true});
    main->onFire.Bind({RefBase(outsideGadget), "Ping", {}});
    main->onFire.Bind({RefBase(main), "Grab", Argument(socket)});
    // A closure holds captured pointers that a copy could not redirect; this one counts its calls
    // to show whether a copy ever runs it.
    main->onFire.Add([this] { ++closureCalls; });
    socketGadget->peer = outsideGadget;
    socketGadget->target = board.get();
  }

  World world;
  GameObject* outside = nullptr;
  TestGadget* outsideGadget = nullptr;
  // Owns the template until a test moves it into the world. The raw pointers to its parts stay
  // valid after that, because only the ownership moves and not the objects.
  std::unique_ptr<GameObject> board;
  GameObject* socket = nullptr;
  GameObject* led = nullptr;
  TestGadget* main = nullptr;
  TestGadget* socketGadget = nullptr;
  int closureCalls = 0;
};

TEST_F(Copies, InstantiateCopiesTheTreeWithItsPlacementNamesAndFlags) {
  GameObject* copy = world.Instantiate(*board, outside);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Board(Clone)");
  EXPECT_EQ(copy->Parent(), outside);
  EXPECT_EQ(copy->SiblingIndex(), 0);
  EXPECT_EQ(copy->tag, "Hardware");
  EXPECT_EQ(copy->layer, 3);
  EXPECT_EQ(copy->LocalPosition(), board->LocalPosition());
  EXPECT_LT(Angle(copy->LocalRotation(), board->LocalRotation()), 0.01f);
  EXPECT_EQ(copy->LocalScale(), board->LocalScale());
  ASSERT_NE(copy->FindPath("Socket/Led"), nullptr);
  EXPECT_FALSE(copy->FindPath("Socket/Led")->ActiveSelf());
  EXPECT_EQ(copy->FindPath("Socket")->name, "Socket");

  // Only the switched-on probe came to life; the original is a template and stays asleep.
  EXPECT_THAT(Hooks(), ElementsAre("board probe:Create", "board probe:Enable", "socket probe:Create"));
  EXPECT_FALSE(copy->FindPath("Socket")->GetComponent<TestProbe>()->Enabled());
  EXPECT_EQ(board->GetWorld(), nullptr);
  EXPECT_EQ(copy->GetWorld(), &world);

  // Another copy goes last.
  EXPECT_EQ(world.Instantiate(*board, outside)->SiblingIndex(), 1);
}

TEST_F(Copies, FieldsAreCopied) {
  GameObject* copy = world.Instantiate(*board);
  auto* g = copy->GetComponent<TestGadget>();
  ASSERT_NE(g, nullptr);
  // If both were the same gadget, the comparisons below would pass without anything having been
  // copied.
  ASSERT_NE(g, main);
  EXPECT_TRUE(g->flag);
  EXPECT_EQ(g->count, 7);
  EXPECT_EQ(g->speed, 2.5f);
  EXPECT_EQ(g->text, "north bridge");
  EXPECT_EQ(g->size, (Vector2{3, 4}));
  EXPECT_EQ(g->offset, (Vector3{0.5f, -1, 2}));
  EXPECT_LT(Angle(g->turn, main->turn), 0.05f);
  EXPECT_EQ(g->tint, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(g->mode, GadgetMode::Spin);
  EXPECT_EQ(g->numbers, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(g->part.label, "cpu");
  EXPECT_EQ(g->part.weight, 65);
  // An empty log shows that no component was reported as left out.
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(Copies, ReferencesInsideTheTreeFollowTheCopyOthersKeepTheirTarget) {
  GameObject* copy = world.Instantiate(*board);
  GameObject* copySocket = copy->FindChild("Socket");
  auto* g = copy->GetComponent<TestGadget>();
  auto* sg = copySocket->GetComponent<TestGadget>();

  EXPECT_EQ(g->target, copySocket);
  EXPECT_EQ(g->peer, sg);
  ASSERT_EQ(g->targets.size(), 2u);
  EXPECT_EQ(g->targets[0], copySocket->FindChild("Led"));
  EXPECT_EQ(g->targets[1], outside);
  EXPECT_EQ(sg->peer, outsideGadget);
  EXPECT_EQ(sg->target, copy);  // the template's root maps to the copy's root

  // The original still points into itself.
  EXPECT_EQ(main->target, socket);
  EXPECT_EQ(socketGadget->target, board.get());
}

TEST_F(Copies, BoundActionsTargetTheCopy) {
  GameObject* copy = world.Instantiate(*board);
  auto* g = copy->GetComponent<TestGadget>();
  auto* sg = copy->FindChild("Socket")->GetComponent<TestGadget>();
  GameObject* copyLed = copy->FindPath("Socket/Led");
  // The copy's target already is its Socket, so it is cleared here to make the effect of the bound
  // Grab visible.
  g->target = nullptr;
  EXPECT_EQ(g->onFire.ListenerCount(), 4u);  // closures are not part of the copy

  g->onFire.Invoke();
  // The copied Socket gadget starts at 0 and the bound Add brings 5; the original's count is still
  // 0 below.
  EXPECT_EQ(sg->count, 5);
  EXPECT_TRUE(copyLed->ActiveSelf());
  // The shelf's gadget is not part of the tree, so Ping reaches the one existing gadget.
  EXPECT_EQ(outsideGadget->count, 1);
  EXPECT_EQ(g->target, copy->FindChild("Socket"));

  EXPECT_EQ(socketGadget->count, 0);
  EXPECT_FALSE(led->ActiveSelf());
  EXPECT_EQ(main->target, socket);
  EXPECT_EQ(closureCalls, 0);
}

TEST_F(Copies, CopyingAWorldObjectCopiesItsCurrentState) {
  GameObject* live = world.Adopt(std::move(board));
  main->count = 99;
  // The source is also the parent of its own copy. The copy may hold only what the source held
  // before, so the walk must not run into the new child.
  GameObject* copy = world.Instantiate(*live, live);
  EXPECT_EQ(copy->name, "Board(Clone)");
  EXPECT_EQ(copy->Parent(), live);
  EXPECT_EQ(copy->GetComponent<TestGadget>()->count, 99);
  EXPECT_EQ(copy->GetComponent<TestGadget>()->target, copy->FindChild("Socket"));
  EXPECT_EQ(copy->FindChild("Socket"), copy->Child(0));
}

TEST_F(Copies, UnregisteredComponentsAreLeftOutWithALogLine) {
  socket->AddComponent<Unregistered>();
  std::unique_ptr<GameObject> copy = CloneTree(*board);
  // Socket now has three components; the gadget and the probe are copied and the third is skipped,
  // while the rest of the tree still comes through.
  EXPECT_EQ(copy->FindChild("Socket")->Components().size(), 2u);
  EXPECT_TRUE(Log::Contains("Copy of Board/Socket: component type Unregistered is not registered"));
}

}  // namespace
}  // namespace kb::test
