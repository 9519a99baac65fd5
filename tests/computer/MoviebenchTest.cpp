// The benchmark program in the workshop, on the computer keys a player's build leaves: the
// spiral order, the picture of the computer, a run hidden half-way and shown again, and the
// program on a computer without a processor and on the laptop.

#include "computer/Moviebench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "computer/MoviebenchPicture.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "workshop/TableLinks.h"

namespace kb {
namespace {

// Checks the benchmark from its block order to its final picture. The order is tested alone as a
// pure function; the rest loads the workshop scene from preference keys describing two computers,
// then opens the program's window on one of them or on none. A run is followed by counting blocks
// in progress and blocks finished, which shows what hiding the window does to it. The last test
// leaves the program out and draws a table's computer directly, then cuts the picture into the
// tiles that the block numbers stand for.
TEST(MoviebenchOrderTest, TheSpiralFromTheCentreTakesEveryBlockOnce) {
  const std::vector<int> ids = Moviebench::InitIDs(300, 24, 576);
  ASSERT_EQ(ids.size(), 577u);
  // Block 300 is row 12, column 12 of a grid 24 wide. From there the steps are +1, -24, -1 twice,
  // +24 twice, +1 three times, -24 and so on: each run length is used for two directions before it
  // grows.
  EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 12),
            (std::vector<int>{300, 301, 277, 276, 275, 299, 323, 324, 325, 326, 302, 278}));
  std::set<int> inside;
  int outside = 0;
  for (int id : ids) (id >= 0 && id < 576 ? static_cast<void>(inside.insert(id)) : static_cast<void>(++outside));
  EXPECT_EQ(inside.size(), 576u);
  // 577 entries with one outside leave 576 inside, and as the set also holds 576, no block is
  // repeated or missed. Code walking the order has to skip the outside id.
  EXPECT_EQ(outside, 1);
}

class MoviebenchTest : public ::testing::Test {
 protected:
  // The keys must be stored before the scene loads, as the tables are built from them. Table 1
  // gets a board, a processor and cards in slots 0 and 2 with slot 1 empty; table 2 gets a bare
  // case.
  void SetUp() override {
    const std::pair<const char*, const char*> computer[] = {
        {"CaseInstallOnTable: 1", "AeroM"}, {"InstalledMotherboardName1", "ForgeB4"},
        {"InstalledCPUName1", "KoraQ9Max"}, {"0InstalledGPUName1", "VertexV4"},
        {"2InstalledGPUName1", "VertexV8"}, {"CaseInstallOnTable: 2", "AeroM"}};
    for (const auto& [key, value] : computer) prefs.SetString(key, value);
    prefs.SetInt("MotherboardInstall: 1", 1);
    prefs.SetInt("CPUInstall: 1", 1);
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    ASSERT_TRUE(world.LoadScene("Workshop"));
    Run(0.1);
  }

  // The program's window on table `table`'s computer (none: on the laptop).
  Moviebench* Open(int table) {
    GameObject* screen = world.CreateObject("Screen");
    screen->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    window = world.Instantiate(*assets.Template("BenchmarkWindow"), screen);
    auto* bench = window->GetComponent<Moviebench>();
    // Linked before the first frames run; a negative table leaves the link as the template has it.
    if (table >= 0) bench->TableScript = TableManagerBase::instance->Tables[static_cast<std::size_t>(table)];
    Run(0.05);
    return bench;
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Frame(1.0 / 60);
  }
  std::string Label(const char* path) const {
    return world.Find(window->Path() + "/Window/Content/" + path)->GetComponent<Text>()->text;
  }

  AssetLibrary assets{KB_ASSETS_DIR};
  MemoryPreferenceStore prefs;
  World world;
  GameObject* window = nullptr;
};

TEST_F(MoviebenchTest, ARunHiddenHalfWayGoesOnToTheSameEndWithOneBlockAThread) {
  Moviebench* bench = Open(1);
  EXPECT_EQ(Label("Info/CPU Name"), "KoraQ9Max");
  EXPECT_EQ(Label("Info/Cores"), "16 Cores, 32 Threads @ 4.5 GHz");
  EXPECT_EQ(Label("Info/GPU Name"), "VertexV8") << "the highest slot holding a card";
  ASSERT_TRUE(bench->CanRun());
  bench->Run();
  EXPECT_EQ(bench->BlocksInProgress(), 32);
  // No frame has run since the start, so a block counts as begun with a progress already above 0.
  // The 32 begun are the first 32 of the spiral, and the next one is still at exactly 0.
  for (std::size_t i = 0; i < 32; ++i) EXPECT_GT(bench->Progress(bench->IDs[i]), 0);
  EXPECT_EQ(bench->Progress(bench->IDs[32]), 0);

  Run(4);
  int done = 0;
  for (int k = 0; k < Moviebench::kBlockCount; ++k) done += bench->Progress(k) == 1 ? 1 : 0;
  // Without finished blocks the comparison after the pause would hold trivially, as 0 == 0.
  ASSERT_GT(done, 20);
  window->SetActive(false);
  EXPECT_TRUE(bench->ItWasStoped);
  // Longer than the four seconds that finished over 20 blocks, so work going on while hidden would
  // change the count.
  Run(5);
  window->SetActive(true);
  EXPECT_FALSE(bench->ItWasStoped);
  EXPECT_EQ(bench->BlocksInProgress(), 32) << "the blocks cut short start over, one a thread";
  int doneAfter = 0;
  for (int k = 0; k < Moviebench::kBlockCount; ++k) doneAfter += bench->Progress(k) == 1 ? 1 : 0;
  EXPECT_EQ(doneAfter, done) << "nothing went on while hidden";

  bench->SetExpandMode(true);
  // 24 blocks a side at 29 units each, 696 in all.
  EXPECT_EQ(bench->RenderBlocksTransform->Owner()->GetComponent<RectTransform>()->sizeDelta, (Vector2{29 * 24, 29 * 24}));
  bench->Run();  // a second press: nothing
  EXPECT_EQ(bench->BlocksInProgress(), 32);

  // Bounded to 100 simulated seconds, so a run that stalls fails the assertion below instead of
  // hanging the test.
  for (int i = 0; i < 100 && bench->RenderProcess; ++i) Run(1);
  ASSERT_FALSE(bench->RenderProcess);
  // The score may vary by 1.75 percent around 11800, from 11593.5 to 12006.5; the extra 1 leaves
  // room for rounding to a whole number.
  EXPECT_GE(bench->Score, 11800 * 0.9825 - 1);
  EXPECT_LE(bench->Score, 11800 * 1.0175);
  EXPECT_EQ(Label("Info/Score"), std::to_string(bench->Score));
  EXPECT_TRUE(bench->FinalImage->Owner()->ActiveSelf());
  EXPECT_FALSE(bench->RenderBlocksTransform->Owner()->ActiveSelf());
  ASSERT_TRUE(bench->FinalImage->texture);
}

TEST_F(MoviebenchTest, WithoutAProcessorOrOnTheLaptopItShowsNoneAndCannotStart) {
  for (int table : {2, -1}) {
    Moviebench* bench = Open(table);
    EXPECT_EQ(Label("Info/CPU Name"), "None");
    EXPECT_EQ(Label("Info/GPU Name"), "None");
    EXPECT_FALSE(bench->StartButton->interactable);
    // Called directly, past the disabled button, so the method has to refuse by itself.
    bench->Run();
    EXPECT_FALSE(bench->RenderProcess);
    EXPECT_TRUE(bench->FirstFrameObject->ActiveSelf());
  }
}

// The picture is the computer itself: drawn from its own parts, so a fitted board shows.
TEST_F(MoviebenchTest, ThePictureShowsTheComputerOnTheTable) {
  const GameObject* computer = TableManagerBase::instance->Tables[1]->CaseScript->Owner();
  const std::shared_ptr<Texture> picture = DrawComputerPicture(*computer, {12, 215, 0}, 192);
  ASSERT_TRUE(picture);
  std::set<std::uint32_t> colours(picture->pixels.begin(), picture->pixels.end());
  EXPECT_GT(colours.size(), 40u) << "shaded faces of many parts over the backdrop";
  const std::uint32_t corner = picture->GetPixel(0, 0), middle = picture->GetPixel(96, 96);
  EXPECT_NE(corner, middle) << "the computer fills the middle";

  const std::vector<std::shared_ptr<Texture>> tiles = CutIntoTiles(*picture, 24);
  ASSERT_EQ(tiles.size(), 576u);
  EXPECT_EQ(tiles[0]->width, 8);
  // Pixel rows count from the bottom while tiles count from the top. Each tile is 192 / 24 = 8
  // pixels wide, so row 7 of tile 0 is row 191 of the picture, and tile 575 ends at the bottom
  // right.
  EXPECT_EQ(tiles[0]->GetPixel(0, 7), picture->GetPixel(0, 191)) << "tile 0 is the top left";
  EXPECT_EQ(tiles[575]->GetPixel(7, 0), picture->GetPixel(191, 0));
}

}  // namespace
}  // namespace kb
