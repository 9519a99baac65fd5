/*
 * Builds small worlds by hand, collects what a renderer would draw from them and compares the
 * result with expected names, places and colours; no window is opened, so nothing is drawn. A
 * collected list holds items, and its cameras and outlines refer to those items, so the fixture's
 * helpers turn indices back into sorted object names. A list from CollectRenderList is a snapshot:
 * after a change to the world the tests collect again. The last test instead updates one kept list
 * and holds it against a fresh snapshot after each change.
 */
#include "frontend/render/RenderList.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlinePass.h"
#include "engine/render/ScreenBlur.h"

namespace kb {
namespace {

class RenderListTest : public ::testing::Test {
 protected:
  GameObject* Mesh(const std::string& name, GameObject* parent = nullptr, Vector3 position = {}) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetLocalPosition(position);
    o->AddComponent<MeshFilter>();
    o->AddComponent<MeshRenderer>();
    return o;
  }
  // The culling mask stays at the component's default; a case that needs another sets it on the
  // returned camera.
  Camera* MakeCamera(const std::string& name, const std::string& tag, int depth) {
    GameObject* o = world.CreateObject(name);
    o->tag = tag;
    auto* camera = o->AddComponent<Camera>();
    camera->depth = depth;
    return camera;
  }
  // Sorted, so expectations don't depend on the order of the list; duplicates stay, which the
  // outline test relies on.
  std::vector<std::string> Names(const RenderList& list, const std::vector<std::size_t>& items) {
    std::vector<std::string> names;
    for (std::size_t i : items) names.push_back(list.items[i].object->name);
    std::sort(names.begin(), names.end());
    return names;
  }
  // Asks the camera about each item in turn, so this covers the layer choice and not what the
  // camera's position would bring into view.
  std::vector<std::string> DrawnBy(const RenderList& list, const CameraView& camera) {
    std::vector<std::size_t> items;
    for (std::size_t i = 0; i < list.items.size(); ++i)
      if (camera.Draws(list.items[i])) items.push_back(i);
    return Names(list, items);
  }

  World world;
};

TEST_F(RenderListTest, OnlyActiveEnabledMeshesAreDrawnWhereTheirParentsPutThem) {
  GameObject* rig = world.CreateObject("Rig");
  rig->SetLocalPosition({1, 0, 0});
  rig->SetLocalScale({2, 2, 2});
  GameObject* child = Mesh("Child", rig, {0, 1, 0});
  child->GetComponent<MeshFilter>()->offset = {0, 0, 0.5f};
  Mesh("Hidden")->SetActive(false);
  // Find has to return the inactive object here: with a null parent this mesh would become a root
  // of its own and be counted as drawn.
  Mesh("Under hidden", world.Find("Hidden"));
  Mesh("Switched off")->GetComponent<MeshRenderer>()->SetEnabled(false);
  Mesh("No shape")->GetComponent<MeshFilter>()->primitive = PrimitiveMesh::None;

  const RenderList list = CollectRenderList(world);
  ASSERT_EQ(list.items.size(), 1u);
  // The mesh's own origin in world space: x = 1 + 2·0, y = 2·1, z = 2·(0 + 0.5), which gives (1,
  // 2, 1).
  const Vector3 centre = list.items[0].model.MultiplyPoint({});
  EXPECT_NEAR(centre.x, 1, 1e-5f);
  EXPECT_NEAR(centre.y, 2, 1e-5f);
  EXPECT_NEAR(centre.z, 1, 1e-5f);  // the offset is scaled with the parent too
}

TEST_F(RenderListTest, OverlayCamerasDrawTheirLayersOverTheMainCameraWhichLeavesThemOut) {
  MakeCamera("Main", "MainCamera", 0);
  Mesh("Room");
  Mesh("Carried")->layer = kHeldLayer;
  Mesh("Preview")->layer = 6;
  // Layer 31 is the top bit of a 32-bit mask, the sign bit of an int, so a mask test that
  // mishandles the sign would lose this mesh.
  Mesh("Top layer")->layer = 31;

  RenderList list = CollectRenderList(world);
  ASSERT_EQ(list.cameras.size(), 1u);
  EXPECT_EQ(DrawnBy(list, list.cameras[0]), (std::vector<std::string>{"Carried", "Preview", "Room", "Top layer"}));

  MakeCamera("Inventory", "Untagged", 5)->cullingMask = 1 << 6;
  // Depth -1 is below the main camera's 0, yet the tag alone brings this camera in, after the main
  // one. Its mask is left alone, and it still draws just the held layer.
  MakeCamera("Hands", std::string(kHandsCameraTag), -1);
  MakeCamera("Orbit", "Untagged", -5);  // neither on top nor tagged: not drawn
  list = CollectRenderList(world);
  ASSERT_EQ(list.cameras.size(), 3u);
  EXPECT_EQ(list.cameras[0].camera->Owner()->name, "Main");
  EXPECT_EQ(list.cameras[1].camera->Owner()->name, "Hands");
  EXPECT_EQ(list.cameras[2].camera->Owner()->name, "Inventory");
  EXPECT_EQ(DrawnBy(list, list.cameras[0]), (std::vector<std::string>{"Room", "Top layer"}));
  EXPECT_EQ(DrawnBy(list, list.cameras[1]), std::vector<std::string>{"Carried"});
  EXPECT_EQ(DrawnBy(list, list.cameras[2]), std::vector<std::string>{"Preview"});

  // The hands and inventory cameras are still active, but without a main camera there is nothing
  // for them to draw over.
  world.Find("Main")->SetActive(false);
  EXPECT_TRUE(CollectRenderList(world).cameras.empty());
}

// An overlay draws what its mask names and the main camera loses those layers: with masks -1 and
// -1 the main camera is left with nothing, while an overlay mask of 0 takes nothing away. A hands
// camera given a mask of its own follows that mask.
TEST_F(RenderListTest, EachCameraDrawsTheLayersOfItsMask) {
  struct Case {
    const char* name;
    int mainMask;
    const char* overlayTag;  // none when null
    int overlayMask;
    std::vector<std::string> main, overlay;
  };
  const std::vector<Case> cases = {
      {"main camera with no layers", 0, nullptr, 0, {}, {}},
      {"main camera with some layers", (1 << 0) | (1 << 6), nullptr, 0, {"Preview", "Room"}, {}},
      {"overlay with no layers", -1, "Untagged", 0, {"Carried", "Preview", "Room"}, {}},
      {"overlay with every layer", -1, "Untagged", -1, {}, {"Carried", "Preview", "Room"}},
      {"hands camera given layers", -1, kHandsCameraTag.data(), (1 << 6) | (1 << kHeldLayer), {"Room"}, {"Carried", "Preview"}},
      {"overlay layers the main camera lacks", 1 << 0, "Untagged", 1 << 6, {"Room"}, {"Preview"}},
  };
  Mesh("Room");
  Mesh("Carried")->layer = kHeldLayer;
  Mesh("Preview")->layer = 6;
  Camera* main = MakeCamera("Main", "MainCamera", 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main->cullingMask = c.mainMask;
    Camera* overlay = c.overlayTag ? MakeCamera("Overlay", c.overlayTag, 5) : nullptr;
    if (overlay) overlay->cullingMask = c.overlayMask;
    const RenderList list = CollectRenderList(world);
    ASSERT_EQ(list.cameras.size(), overlay ? 2u : 1u);
    EXPECT_EQ(DrawnBy(list, list.cameras[0]), c.main);
    if (overlay) {
      EXPECT_EQ(DrawnBy(list, list.cameras[1]), c.overlay);
      // Destroyed at once, or the next case would collect this overlay too and fail the camera
      // count.
      world.DestroyImmediate(overlay->Owner());
    }
  }
}

TEST_F(RenderListTest, OutlinesTakeTheActiveMeshesBelowTheirObjects) {
  GameObject* systems = world.CreateObject("Systems");
  auto* pass = systems->AddComponent<OutlinePass>();
  GameObject* part = Mesh("Part");
  Mesh("Screw", part);
  Mesh("Hidden screw", part)->SetActive(false);
  GameObject* off = Mesh("Inactive highlight");
  off->SetActive(false);
  // The part is listed twice on purpose: its meshes then appear twice, as duplicates are not
  // merged. The inactive object adds nothing, and neither does the hidden screw below the part.
  pass->objects = {part, off, part};
  Mesh("Hint")->AddComponent<Outline>()->color = {1, 1, 0, 1};
  Mesh("Quiet")->AddComponent<Outline>()->SetEnabled(false);

  RenderList list = CollectRenderList(world);
  // The pass's outline comes first, then the one from the enabled Outline component; the disabled
  // one leaves no entry, not even an empty one.
  ASSERT_EQ(list.outlines.size(), 2u);
  EXPECT_EQ(Names(list, list.outlines[0].items), (std::vector<std::string>{"Part", "Part", "Screw", "Screw"}));
  EXPECT_EQ(list.outlines[0].color, pass->color);
  EXPECT_EQ(Names(list, list.outlines[1].items), std::vector<std::string>{"Hint"});

  pass->SetEnabled(false);
  part->SetActive(false);
  list = CollectRenderList(world);
  ASSERT_EQ(list.outlines.size(), 1u);
  EXPECT_EQ(list.outlines[0].color, (Color{1, 1, 0, 1}));
}

TEST_F(RenderListTest, BlurAndLightsFollowTheirComponents) {
  EXPECT_FALSE(CollectRenderList(world).blurRadius);
  GameObject* blur = world.CreateObject("Blur");
  blur->AddComponent<ScreenBlur>()->radius = 6;
  GameObject* sun = world.CreateObject("Sun");
  // Turning 90 degrees about X takes the forward axis +Z to -Y, hence the direction of -1 in y
  // below.
  sun->SetLocalEulerAngles({90, 0, 0});  // looking straight down
  auto* light = sun->AddComponent<Light>();
  light->lightType = LightType::Directional;
  light->intensity = 2;

  RenderList list = CollectRenderList(world);
  EXPECT_EQ(list.blurRadius, 6.0f);
  ASSERT_EQ(list.lights.size(), 1u);
  EXPECT_NEAR(list.lights[0].direction.y, -1, 1e-5f);
  EXPECT_FLOAT_EQ(list.lights[0].color.g, 2);  // colour times intensity

  blur->GetComponent<ScreenBlur>()->SetEnabled(false);
  light->SetEnabled(false);
  list = CollectRenderList(world);
  EXPECT_FALSE(list.blurRadius);
  EXPECT_TRUE(list.lights.empty());
}

// A kept list follows the tree between frames: moves of a parent, new and destroyed objects,
// switched-off renderers, changed layers and materials, exactly as a list made afresh.
TEST_F(RenderListTest, AKeptListFollowsEveryChangeAsAFreshOneWould) {
  KeptRenderList kept;
  GameObject* rig = world.CreateObject("Rig");
  GameObject* part = Mesh("Part", rig, {0, 1, 0});
  Mesh("Other");
  // Updates the kept list and collects a fresh one from the same world, then compares them item by
  // item, order included. The point compared is a corner, not the centre, so a wrong size or scale
  // shows as well as a wrong position.
  const auto same = [&] {
    const RenderList& a = kept.Update(world);
    const RenderList b = CollectRenderList(world);
    if (a.items.size() != b.items.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
      const Vector3 p = a.items[i].model.MultiplyPoint({0.5f, 0.5f, 0.5f});
      const Vector3 q = b.items[i].model.MultiplyPoint({0.5f, 0.5f, 0.5f});
      if (a.items[i].object != b.items[i].object || (p - q).Length() > 1e-5f || a.items[i].layer != b.items[i].layer ||
          a.items[i].material != b.items[i].material || !(a.items[i].mesh == b.items[i].mesh))
        return false;
    }
    return true;
  };
  EXPECT_TRUE(same());
  rig->SetLocalPosition({2, 0, 0});  // the parent moves, the part with it
  EXPECT_TRUE(same());
  // Agreement alone would also pass if both lists missed the move, so the new place is checked by
  // its value: the rig's 2 plus the part's 0.
  EXPECT_NEAR(kept.Update(world).items[0].model.MultiplyPoint({}).x, 2, 1e-5f);
  part->layer = 3;
  part->GetComponent<MeshFilter>()->size = {2, 1, 1};
  part->GetComponent<MeshRenderer>()->materials.push_back(Material{});  // may move the first
  EXPECT_TRUE(same());
  Mesh("New", rig);
  EXPECT_TRUE(same());
  // Objects are compared by pointer, so the entry of a destroyed object must be gone by the next
  // update.
  world.DestroyImmediate(world.Find("Other"));
  EXPECT_TRUE(same());
  part->GetComponent<MeshRenderer>()->SetEnabled(false);
  EXPECT_TRUE(same());
  // Other is destroyed and Part's renderer is off, which leaves New.
  EXPECT_EQ(kept.Update(world).items.size(), 1u);
}

}  // namespace
}  // namespace kb
