// A closed case leaves its inside out of the main view: fewer triangles from where nothing inside
// shows, and the very same picture as when everything is drawn.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "frontend/render/RenderList.h"
#include "hardware/Case.h"
#include "hardware/Slot.h"
#include "tests/frontend/OffscreenWindow.h"

namespace kb {
namespace {

// A black case with its glass on the left (-x), its side panel on the right, its front panel at
// the front (-z) and the ports at the back; inside a board, a power supply and fans. It stands
// turned and away from the origin, so the case's own frame counts.
class CaseInteriorsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  const Vector3 kPlace{0.4f, 0.1f, 0.7f};
  const Quaternion kTurn = Quaternion::Euler(0, 30, 0);

  CaseInteriorsTest() : assets(KB_ASSETS_DIR) {
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
  }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(computer = Fit("AeroM", kPlace));
    camera = test::AddMainCamera(world);
  }

  // A case of the model at the place, turned, with its covers on and a board, a power supply
  // and fans inside.
  Case* Fit(const char* model, Vector3 place) {
    Case* fitted = world.Instantiate(*assets.Template(model))->GetComponent<Case>();
    EXPECT_NE(fitted, nullptr);
    if (!fitted) return nullptr;
    fitted->Owner()->SetPosition(place);
    fitted->Owner()->SetRotation(kTurn);
    const std::pair<Ref<Slot>*, Ref<GameObject>*> covers[] = {{&fitted->GlassSlot, &fitted->GlassPrefab},
                                                              {&fitted->SidePanelSlot, &fitted->SidePanelPrefab},
                                                              {&fitted->FrontPanelSlot, &fitted->FrontPanelPrefab}};
    for (const auto& [slot, cover] : covers) EXPECT_NE((*slot)->Connect(cover->Get(), false), nullptr);
    EXPECT_NE(fitted->MotherboardSlot->Connect(assets.Template("PylonH3"), false), nullptr);
    EXPECT_NE(fitted->PSUSlot->Connect(assets.Template("Volt650Bronze"), false), nullptr);
    for (const Ref<Slot>& fan : fitted->Fan120Slots) EXPECT_NE(fan->Connect(assets.Template("Whirl120"), false), nullptr);
    return fitted;
  }

  // The camera at a point of the case's own frame, looking at the case's middle.
  void LookFrom(Vector3 local) { LookFrom(local, kPlace); }
  void LookFrom(Vector3 local, Vector3 place) {
    const Vector3 eye = place + kTurn * local, target = place + kTurn * Vector3{0, 0.23f, 0};
    camera->SetPosition(eye);
    camera->SetRotation(Quaternion::LookRotation(target - eye));
  }

  // Whether the main camera shows the board's own mesh.
  bool ShowsTheBoard(const RenderList& list, const Case* of = nullptr) const {
    const GameObject* board = (of ? of : computer)->MotherboardSlot->ComponentObject.Get();
    for (const DrawItem& item : list.items)
      if (item.object == board) return list.Shows(item, list.cameras.front());
    ADD_FAILURE() << "the board has no mesh";
    return false;
  }

  AssetLibrary assets;
  MemoryPreferenceStore prefs;
  World world;
  Case* computer = nullptr;
  GameObject* camera = nullptr;
};

struct Frame {
  std::shared_ptr<Texture> picture;
  long long triangles = 0;
};

// Where the camera stands and whether it sees in: from the closed sides the inside is left out.
struct Viewpoint {
  const char* name;
  Vector3 eye;
  bool seesIn;
};
const Viewpoint kViewpoints[] = {
    {"the side panel's side", {0.7f, 0.3f, 0.1f}, false},
    {"the front", {0.05f, 0.35f, -0.8f}, false},
    {"above", {0.1f, 1.2f, 0.05f}, false},
    {"the front right, low", {0.5f, 0.1f, -0.5f}, false},
    {"the glass side", {-0.7f, 0.3f, 0.1f}, true},
    {"the back", {0.1f, 0.3f, 0.8f}, true},
    {"above, leaning past the glass", {-0.3f, 1.0f, 0}, true},
    {"inside the case", {0, 0.3f, 0.1f}, true},
    // So near the front panel that the view's near side cuts it open.
    {"against the front panel", {0.02f, 0.3f, -0.243f}, true},
};

class CaseInteriorsPictureTest : public CaseInteriorsTest {
 protected:
  void SetUp() override {
    std::string why;
    window = test::OpenOffscreenWindow(world, kWidth, kHeight, why);
    if (!window) GTEST_SKIP() << "no offscreen drawing here: " << why;
    CaseInteriorsTest::SetUp();
  }

  Frame Draw() {
    window->Step(1.0 / 60);
    return {window->Capture(), window->Triangles()};
  }
  // The same view with every mesh drawn: a case whose controller is off is no case to the renderer.
  Frame DrawEverything() {
    computer->SetEnabled(false);
    const Frame frame = Draw();
    computer->SetEnabled(true);
    return frame;
  }
  static int DifferentPixels(const Texture& a, const Texture& b) {
    int different = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) different += a.GetPixel(x, y) != b.GetPixel(x, y);
    return different;
  }

  std::unique_ptr<GameWindow> window;
};

TEST_F(CaseInteriorsPictureTest, FromAClosedSideTheInsideIsLeftOutAndThePictureStaysTheSame) {
  for (const Viewpoint& view : kViewpoints) {
    SCOPED_TRACE(view.name);
    LookFrom(view.eye);
    const Frame everything = DrawEverything();
    const Frame drawn = Draw();
    EXPECT_EQ(DifferentPixels(*drawn.picture, *everything.picture), 0);
    if (view.seesIn) EXPECT_EQ(drawn.triangles, everything.triangles);
    else EXPECT_LT(drawn.triangles + 1000, everything.triangles);
  }
}

TEST_F(CaseInteriorsPictureTest, TakingACoverOffShowsTheInsideInTheNextFrame) {
  LookFrom(kViewpoints[0].eye);
  const long long closed = Draw().triangles;
  computer->SidePanelSlot->DisConnect(false);
  const Frame open = Draw();
  const Frame everything = DrawEverything();
  EXPECT_GT(open.triangles, closed + 1000);
  EXPECT_EQ(open.triangles, everything.triangles);
  EXPECT_EQ(DifferentPixels(*open.picture, *everything.picture), 0);
}

// Without drawing: which faces of each case model close it, and what the list keeps track of as
// parts and cameras move.
TEST_F(CaseInteriorsTest, EachCaseModelIsClosedExceptAtItsGlassAndItsBack) {
  struct Side {
    const char* name;
    Vector3 eye;
    bool open;
  };
  const Side sides[] = {{"the glass", {-3, 0.25f, 0}, true},       {"the side panel", {3, 0.25f, 0}, false},
                        {"the front panel", {0, 0.25f, -3}, false}, {"the back", {0, 0.25f, 3}, true},
                        {"the top", {0, 3, 0}, false},              {"the bottom", {0, -3, 0}, false}};
  float x = 10;
  for (const char* model : {"AeroM", "CubeMini", "Tower7White", "Tower7Black", "MonolithXL"}) {
    SCOPED_TRACE(model);
    const Vector3 place{x += 10, 0, 0};
    const Case* other = Fit(model, place);
    ASSERT_NE(other, nullptr);
    for (const Side& side : sides) {
      SCOPED_TRACE(side.name);
      LookFrom(side.eye, place);
      EXPECT_EQ(ShowsTheBoard(CollectRenderList(world), other), side.open);
    }
  }
}


TEST_F(CaseInteriorsTest, APartStandingOutOfTheBoxIsShownWhileItDoes) {
  LookFrom(kViewpoints[0].eye);
  KeptRenderList kept;
  EXPECT_FALSE(ShowsTheBoard(kept.Update(world)));
  GameObject* board = computer->MotherboardSlot->ComponentObject.Get();
  const Vector3 fitted = board->LocalPosition();
  board->SetLocalPosition(fitted + Vector3{0, 0.4f, 0});  // out through the top
  EXPECT_TRUE(ShowsTheBoard(kept.Update(world)));
  board->SetLocalPosition(fitted);
  EXPECT_FALSE(ShowsTheBoard(kept.Update(world)));
  // The whole case carried along keeps its inside hidden from the same side.
  computer->Owner()->SetPosition(kPlace + Vector3{0, 0.5f, 0});
  LookFrom(kViewpoints[0].eye);
  EXPECT_FALSE(ShowsTheBoard(kept.Update(world)));
}

TEST_F(CaseInteriorsTest, OnlyTheMainCameraLeavesTheInsideOut) {
  LookFrom(kViewpoints[0].eye);
  GameObject* hands = world.CreateObject("Hands");
  hands->tag = std::string(kHandsCameraTag);
  hands->AddComponent<Camera>();
  const GameObject* board = computer->MotherboardSlot->ComponentObject.Get();
  auto boardItem = [&](const RenderList& list) {
    for (const DrawItem& item : list.items)
      if (item.object == board) return item;
    ADD_FAILURE() << "the board has no mesh";
    return DrawItem{};
  };
  const RenderList list = CollectRenderList(world);
  ASSERT_EQ(list.cameras.size(), 2u);
  EXPECT_FALSE(list.Shows(boardItem(list), list.cameras[0]));
  CameraView cubeFace = list.cameras[0];
  cubeFace.camera = nullptr;  // the room's cube map draws views of its own
  EXPECT_TRUE(list.Shows(boardItem(list), cubeFace));

  // Carried, the case is the hands camera's to draw, whole.
  const std::function<void(GameObject&)> carry = [&](GameObject& o) {
    o.layer = kHeldLayer;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) carry(*o.Child(i));
  };
  carry(*computer->Owner());
  const RenderList carried = CollectRenderList(world);
  EXPECT_TRUE(carried.Shows(boardItem(carried), carried.cameras[1]));
}

}  // namespace
}  // namespace kb
