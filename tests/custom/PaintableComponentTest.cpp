// Repainting a part region by region on its private palette, and the colours it keeps per
// table index.

#include "custom/PaintableComponent.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/TypedPrefs.h"
#include "custom/CustomKeys.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ImageFile.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/RuntimeTextures.h"
#include "engine/scene/World.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRed = 0x000000ffu;

// A 16 x 8 palette whose alpha differs from pixel to pixel, in a content folder of its own.
class PaintableComponentTest : public ::testing::Test {
 protected:
  PaintableComponentTest() : folder_(fs::temp_directory_path() / ("kb_paint_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_ / "pictures");
    Texture palette(16, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) palette.SetPixel(x, y, static_cast<std::uint32_t>(x * 16 + y) << 24 | 0x00808080u);
    WritePngFile(palette, folder_ / "pictures" / "TestPalette.png");
    assets_ = std::make_unique<AssetLibrary>(folder_);
    world.SetAssets(assets_.get());
    world.SetPrefs(&prefs);
    Log::Clear();
    GameObject* object = world.CreateObject("Glass");
    renderer = object->AddComponent<MeshRenderer>();
    renderer->materials[0].color = {0.5f, 0.7f, 0.9f, 0.25f};
    part = object->AddComponent<PaintableComponent>();
    part->SaveKey = "Glass";
    part->OriginalTexture = "TestPalette";
    part->Colors = {Region("Tint", 0, 0, 4, 4, {0.5f, 0.7f, 0.9f, 1}), Region("Edge", 12, 4, 40, 40, {1, 1, 1, 1})};
    part->parts = {PaintblePart{0, renderer}};
    part->OriginalColors = {part->Colors[0].Color, part->Colors[1].Color};
  }
  ~PaintableComponentTest() override { fs::remove_all(folder_); }

  static ComponentColor Region(const char* name, int x0, int y0, int x1, int y1, Color color) {
    ComponentColor region;
    region.ColorName = name;
    region.X_Min = x0, region.Y_Min = y0, region.X_Max = x1, region.Y_Max = y1;
    region.Color = color;
    return region;
  }
  const Texture& Palette() const { return *part->BuferTexture; }

  fs::path folder_;
  std::unique_ptr<AssetLibrary> assets_;
  MemoryPreferenceStore prefs;
  World world;
  MeshRenderer* renderer = nullptr;
  PaintableComponent* part = nullptr;
};

TEST_F(PaintableComponentTest, WithoutSavedColoursNothingChanges) {
  part->GetSavedColors(2);
  EXPECT_EQ(part->TableIndex, 2);
  EXPECT_FALSE(part->isPainble);
  EXPECT_EQ(part->BuferTexture, nullptr);
  EXPECT_EQ(renderer->materials[0].texture, "");
  EXPECT_EQ(renderer->materials[0].color, (Color{0.5f, 0.7f, 0.9f, 0.25f}));
}

// A 4 x 4 region takes the colour with the authored alpha of each pixel; a region reaching
// past the palette paints what lies inside it; the pixels of no region keep the palette's.
TEST_F(PaintableComponentTest, ARegionIsPaintedWithTheAuthoredAlphaAndKeptWithinThePalette) {
  part->MakeObjectPainteble();
  ASSERT_TRUE(part->isPainble);
  part->Colors[0].Color = {1, 0, 0, 1};
  part->SetNewColor(0);
  part->Colors[1].Color = {1, 0, 0, 1};
  part->SetNewColor(1);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::uint32_t alpha = static_cast<std::uint32_t>(x * 16 + y) << 24;
      const bool painted = (x < 4 && y < 4) || (x >= 12 && y >= 4);
      EXPECT_EQ(Palette().GetPixel(x, y), alpha | (painted ? kRed : 0x00808080u)) << x << ", " << y;
    }
  // The piece shows the palette by its run-time name, white so the palette alone colours it.
  EXPECT_NE(world.GetService<RuntimeTextures>().Find(renderer->materials[0].texture), nullptr);
  EXPECT_EQ(renderer->materials[0].color, (Color{1, 1, 1, 0.25f}));
}

TEST_F(PaintableComponentTest, ColoursAreSavedReadAndClearedPerTable) {
  part->GetSavedColors(2);
  part->Colors[0].Color = {0, 1, 0, 1};
  part->SaveAllColors();
  EXPECT_TRUE(GetBool(prefs, "PaintableContent:2|Glass:HaveCustomPaint"));
  EXPECT_EQ(GetColor(prefs, "PaintableContent:2|Glass:Color:Tint", {}), (Color{0, 1, 0, 1}));
  EXPECT_EQ(GetColor(prefs, "PaintableContent:2|Glass:Color:Edge", {}), (Color{1, 1, 1, 1}));
  EXPECT_FALSE(prefs.HasKey("PaintableContent:0|Glass:HaveCustomPaint"));

  // A copy on the same table reads them back and shows them; 999 keeps its index.
  part->Colors[0].Color = part->OriginalColors[0];
  part->GetSavedColors(999);
  EXPECT_EQ(part->TableIndex, 2);
  EXPECT_EQ(part->Colors[0].Color, (Color{0, 1, 0, 1}));
  ASSERT_TRUE(part->isPainble);
  EXPECT_EQ(Palette().GetPixel(1, 1) & 0x00ffffffu, 0x0000ff00u);

  part->ClearKeys();
  EXPECT_TRUE(Log::Contains("ClearPaintKeys"));
  for (const char* key : {"PaintableContent:2|Glass:HaveCustomPaint", "PaintableContent:2|Glass:Color:Tint",
                          "PaintableContent:2|Glass:Color:Edge"})
    EXPECT_FALSE(prefs.HasKey(key)) << key;
}

TEST_F(PaintableComponentTest, APaletteThatCannotBeReadLeavesThePartAsItIs) {
  part->OriginalTexture = "Missing";
  part->MakeObjectPainteble();
  EXPECT_FALSE(part->isPainble);
  EXPECT_EQ(renderer->materials[0].texture, "");
  part->SetNewColor(0);  // nothing to draw on, and no fault
}

TEST(PaintKeysTest, NumbersNeverRunIntoNames) {
  EXPECT_NE(PaintFlagKey(1, "2Top"), PaintFlagKey(12, "Top"));
  EXPECT_EQ(PaintColorKey(1, "Body", "Frame"), "PaintableContent:1|Body:Color:Frame");
  EXPECT_NE(StickerKey(1, "Glass1", 0, "StickerName"), StickerKey(1, "Glass", 10, "StickerName"));
  EXPECT_NE(StickerCountKey(11, "Glass"), StickerCountKey(1, "1Glass"));
  EXPECT_EQ(StickerKey(0, "GlassSurface", 2, "StickerScale"), "0|GlassSurface|2|StickerScale");
}

}  // namespace
}  // namespace kb
