// Stickers on a surface: saved by position, peeled off with the later ones moving down,
// restored where they were; and the editor's size, turn and move steps.

#include "custom/StickerSurface.h"

#include <gtest/gtest.h>

#include "core/Inventory.h"
#include "core/TypedPrefs.h"
#include "custom/StickerChanger.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "player/Interactable.h"

namespace kb {
namespace {

// Gives each test a world with an inventory, an editor and one started surface on table index 2,
// so the keys checked below begin with "2|GlassSurface|". Time moves only through Steps, because
// starting, restoring and the slide out of a peeled sticker happen in frames.
class StickerTest : public ::testing::Test {
 protected:
  StickerTest() : assets(KB_ASSETS_DIR) {
    Log::Clear();
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    inventory = world.CreateObject("Systems")->AddComponent<Inventory>();
    surface = NewSurface();
    changer = world.CreateObject("Editor")->AddComponent<StickerChanger>();
    // MoveStickerY relies on this near the end: with two decimals it takes 0.0981 as 0.10 before
    // it adds a step.
    changer->PositionRoundedCount = 2;
    Steps(1);  // the surface starts, as it does before a player can reach it
  }

  // Surfaces made here share one name and table index, so a second one reads the keys the first
  // one wrote. The restore waits for the next frame, which leaves room to set fields such as Scale
  // before it.
  StickerSurface* NewSurface() {
    auto* made = world.CreateObject("Glass")->AddComponent<StickerSurface>();
    made->SurfaceName = "GlassSurface";
    made->tableIndex = 2;
    return made;
  }
  // A sticker placed on the surface and confirmed at `position`.
  GameObject* Stick(const std::string& name, Vector3 position) {
    // The name must be one the inventory knows, since the result is dereferenced at once.
    const ItemObject* item = inventory->GetItemClass(name);
    GameObject* copy = world.Instantiate(*inventory->GetTemplate(*item), surface->StickerParent());
    copy->SetLocalPosition(position);
    // Saving appends the sticker at the next free position and takes one from its stored item
    // count, so a test sets enough stock first.
    surface->SaveNewSticker(name, copy, {}, 1);
    return copy;
  }
  // "(none)" stands for an absent key, which keeps it distinct from a name stored as an empty
  // text.
  std::string NameAt(int n) const {
    return prefs.GetString("2|GlassSurface|" + std::to_string(n) + "|StickerName", "(none)");
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Frame(1.0 / 60.0);
  }

  // The world holds pointers to the library and the store. Members are destroyed in reverse order,
  // so declaring it after them lets it go first, while both still exist.
  AssetLibrary assets;
  MemoryPreferenceStore prefs;
  World world;
  Inventory* inventory = nullptr;
  StickerSurface* surface = nullptr;
  StickerChanger* changer = nullptr;
};

TEST_F(StickerTest, PeelingOneOffMovesTheLaterOnesDownAndOnlyTheRestComeBack) {
  prefs.SetInt("StickerBoltItemCount", 3);
  prefs.SetInt("StickerWaveItemCount", 1);
  Stick("StickerBolt", {0, 0.01f, 0});
  GameObject* b = Stick("StickerWave", {0, 0.02f, 0});
  Stick("StickerBolt", {0, 0.03f, 0});
  EXPECT_EQ(prefs.GetInt("2|GlassSurface|StickersCount"), 3);
  // Two bolts placed from a stock of three leave one, and the single wave leaves none.
  EXPECT_EQ(prefs.GetInt("StickerBoltItemCount"), 1);
  EXPECT_EQ(prefs.GetInt("StickerWaveItemCount"), 0);

  // A taps A away: B and C move down with their keys, the last position is emptied.
  surface->RemoveSticker("StickerBolt", surface->StickerObjectArray[0].Get());
  // The peeled bolt returns to the stock: 1 + 1 = 2.
  EXPECT_EQ(prefs.GetInt("StickerBoltItemCount"), 2);
  EXPECT_EQ(prefs.GetInt("2|GlassSurface|StickersCount"), 2);
  EXPECT_EQ(NameAt(0), "StickerWave");
  EXPECT_EQ(NameAt(1), "StickerBolt");
  // The placement travels with the name: 0.03 was saved at position 2 and is now found at position
  // 1.
  EXPECT_FLOAT_EQ(GetVector3(prefs, "2|GlassSurface|1|StickerPosition").y, 0.03f);
  EXPECT_FALSE(prefs.HasKey("2|GlassSurface|2|StickerName"));
  EXPECT_FALSE(prefs.HasKey("2|GlassSurface|2|StickerPosition"));
  ASSERT_EQ(surface->StickerObjectArray.size(), 2u);
  EXPECT_EQ(surface->StickerObjectArray[0].Get(), b);

  // B's remove highlight takes B, now at position 0.
  b->Child(StickerSurface::kRemoveHighlight)->GetComponent<Interactable>()->Hit();
  // A hit on the highlight leads to the same bookkeeping as RemoveSticker: the wave's stock goes
  // from 0 back to 1, and the last sticker moves from position 1 to 0.
  EXPECT_EQ(prefs.GetInt("StickerWaveItemCount"), 1);
  EXPECT_EQ(NameAt(0), "StickerBolt");
  Steps(60);  // the slides out end and the peeled stickers go
  // Keys and array change at once, but a peeled object stays a child until its slide ends. Counted
  // after these 60 frames, one second, only the third sticker is left.
  EXPECT_EQ(surface->StickerParent()->ChildCount(), 1u);

  // After a restart only C comes back, where it was.
  StickerSurface* restored = NewSurface();
  Steps(1);
  ASSERT_EQ(restored->StickerObjectArray.size(), 1u);
  ASSERT_TRUE(restored->StickerObjectArray[0]);
  EXPECT_FLOAT_EQ(restored->StickerObjectArray[0]->LocalPosition().y, 0.03f);
}

// Position 0 has no name, position 1 names a real sticker and position 2 names no item. The array
// still gets three entries, with empty references at 0 and 2, so an index keeps meaning the saved
// position.
TEST_F(StickerTest, ARestoreSkipsPositionsWithoutANameAndStickersWithoutAnItem) {
  prefs.SetInt("2|GlassSurface|StickersCount", 3);
  prefs.SetString("2|GlassSurface|1|StickerName", "StickerFlame");
  SetVector3(prefs, "2|GlassSurface|1|StickerRotation", {0, 0, 30});
  prefs.SetFloat("2|GlassSurface|1|StickerScale", 2);
  prefs.SetString("2|GlassSurface|2|StickerName", "NoSuchSticker");
  surface = NewSurface();
  // Set before the first frame, because the restore in that frame already uses it.
  surface->Scale = 1.5f;
  Steps(1);
  ASSERT_EQ(surface->StickerObjectArray.size(), 3u);
  EXPECT_FALSE(surface->StickerObjectArray[0]);
  EXPECT_FALSE(surface->StickerObjectArray[2]);
  const GameObject* flame = surface->StickerObjectArray[1].Get();
  ASSERT_TRUE(flame);
  // The surface's scale times the stored one: 1.5 * 2 = 3.
  EXPECT_FLOAT_EQ(flame->LocalScale().x, 3.0f);
  EXPECT_TRUE(prefs.HasKey("2|GlassSurface|2|StickerName")) << "an unknown sticker's keys stay";
}

// The copy is made directly and never saved, so no stock has been taken when the editor opens. The
// child count is checked a frame after Revert, by which time the copy has left the surface.
TEST_F(StickerTest, CancellingTheEditorChangesNoKeyAndNoStock) {
  prefs.SetInt("StickerBoltItemCount", 1);
  GameObject* copy = world.CreateObject("Sticker", surface->StickerParent());
  changer->Open(*surface, "StickerBolt", *copy);
  changer->Revert();
  Steps(1);
  EXPECT_EQ(surface->StickerParent()->ChildCount(), 0u);
  EXPECT_EQ(prefs.GetInt("StickerBoltItemCount"), 1);
  EXPECT_FALSE(prefs.HasKey("2|GlassSurface|StickersCount"));
}

TEST_F(StickerTest, TheEditorSizesTurnsAndMovesWithinTheSurface) {
  GameObject* copy = world.CreateObject("Sticker", surface->StickerParent());
  // The custom size multiplies the scale the copy has when the editor opens. An argument of 15
  // means 1.5, so the scale of 2 becomes 3.
  copy->SetLocalScale({2, 2, 2});
  changer->SizeIndicator = world.CreateObject("Size")->AddComponent<Text>();
  changer->RotationIndicator = world.CreateObject("Turn")->AddComponent<Text>();
  changer->Open(*surface, "StickerBolt", *copy);
  changer->SetCustomSize(15);
  EXPECT_FLOAT_EQ(changer->CustomStickerScale, 1.5f);
  EXPECT_FLOAT_EQ(copy->LocalScale().x, 3.0f);
  EXPECT_EQ(changer->SizeIndicator->text, "Размер: 1.5x");
  // Ten times 4.57 is 45.7, yet the angle must be 45; rounding to the nearest whole degree would
  // give 46.
  changer->SetCustomRotation(4.57f);
  EXPECT_FLOAT_EQ(changer->CustomStickerRotation.z, 45.0f);
  EXPECT_EQ(changer->RotationIndicator->text, "Поворот: 45°");

  // The limit is 0.1 and each case starts from 0.08. On pY a step of 0.05 would reach 0.13, so it
  // is refused and 0.08 stays, while -0.05 gives 0.03. On mY the direction is mirrored, so the two
  // results swap.
  struct Case { SurfaceAxis axis; float step; float expected; };
  for (const Case& c : {Case{SurfaceAxis::pY, 0.05f, 0.08f}, Case{SurfaceAxis::pY, -0.05f, 0.03f},
                        Case{SurfaceAxis::mY, 0.05f, 0.03f}, Case{SurfaceAxis::mY, -0.05f, 0.08f}}) {
    surface->SurfaceAxis = c.axis;
    surface->maxXOffset = 0.1f;
    copy->SetLocalPosition({0, 0.08f, 0});
    changer->MoveStickerX(c.step);
    EXPECT_NEAR(copy->LocalPosition().y, c.expected, 1e-6f) << static_cast<int>(c.axis) << " " << c.step;
  }
  // Upwards past the limit is refused; the sticker keeps its exact place.
  surface->maxYOffset = 0.1f;
  copy->SetLocalPosition({0, 0.0981f, 0});
  changer->MoveStickerY(0.005f);
  EXPECT_FLOAT_EQ(copy->LocalPosition().y, 0.0981f);
  changer->MoveStickerY(-0.005f);
  // The start is rounded before the step is added: 0.0981 becomes 0.10, and 0.10 - 0.005 = 0.095.
  // Without that rounding the result would be 0.0931. The axis is still mY here, which does not
  // mirror MoveStickerY.
  EXPECT_NEAR(copy->LocalPosition().y, 0.095f, 1e-6f);
}

// The laptop's lid keeps its stickers under the laptop's own index, never a table's.
TEST_F(StickerTest, TheLaptopLidRestoresOnlyTheLaptopsStickers) {
  // Both indexes hold one sticker under the same surface name, but of different kinds, so the
  // restored object's name tells which index the lid read.
  prefs.SetInt("66828572|LaptopLidSurface|StickersCount", 1);
  prefs.SetString("66828572|LaptopLidSurface|0|StickerName", "StickerBolt");
  prefs.SetInt("0|LaptopLidSurface|StickersCount", 1);
  prefs.SetString("0|LaptopLidSurface|0|StickerName", "StickerFlame");
  GameObject* laptop = world.Instantiate(*assets.Template("Laptop"), nullptr);
  ASSERT_NE(laptop, nullptr);
  Steps(1);
  const auto* lid = laptop->FindPath("Lid/LidStickerArea")->GetComponent<StickerSurface>();
  ASSERT_NE(lid, nullptr);
  ASSERT_EQ(lid->StickerObjectArray.size(), 1u);
  ASSERT_TRUE(lid->StickerObjectArray[0]);
  EXPECT_NE(lid->StickerObjectArray[0]->name.find("StickerBolt"), std::string::npos);
}

}  // namespace
}  // namespace kb
