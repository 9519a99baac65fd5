// A computer painted and decorated as a player does it: two regions of the case repainted, a
// sticker placed and enlarged on the glass; after a restart both are as they were, and carried
// to another table they come along with no key left at the old index. A photo of the case
// view lands in the gallery the desktop's customiser offers wallpapers from.

#include <map>
#include <sstream>
#include <string>

#include "computer/PictureStore.h"
#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

std::map<std::string, std::string> PrintedKeys(const std::string& output) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line))
    if (const std::size_t equals = line.find(" = "); equals != std::string::npos && line.find('|') < equals)
      keys[line.substr(0, equals)] = line.substr(equals + 3);
  return keys;
}

class CustomisationScenarioTest : public RunnerFixture {};

constexpr const char* kRed = R"({"r":0.85,"g":0.12,"b":0.12,"a":1})";
constexpr const char* kGreen = R"({"r":0.2,"g":0.75,"b":0.3,"a":1})";

// At the left table, the case view open on the case standing there.
const std::string kOpenCase = std::string(kWalkToLeftTable) + R"S(
joystick 0 -1 40
tap "Tables/Table 0/CaseTransform/AeroM(Clone)/Colider"
frames 5
)S";

TEST_F(CustomisationScenarioTest, PaintAndAStickerComeBackAfterARestartAndMoveWithTheComputer) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 0\" AeroM\n", "").exitCode, 0);
  const std::string c = "Tables/Table 0/CaseTransform/AeroM(Clone)";
  RunResult decorate = Play(kOpenCase + R"S(
press HUD/CaseActions/Paint
frames 5
tap ")S" + c + R"S(/Paint"
frames 5
expect active HUD/PaintMode/Window true
expect children HUD/PaintMode/Window/Regions 3
press "HUD/PaintMode/Window/Swatches/Swatch 0"
press HUD/PaintMode/Window/Regions/Back
press "HUD/PaintMode/Window/Swatches/Swatch 3"
press HUD/PaintMode/Window/Apply
frames 60
expect active HUD/CaseActions true
)S" + TurnTheView(80) + R"S(
press HUD/CaseActions/Install
frames 5
drag 150 600 150 150 20
press "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Stickers"
frames 3
press "HUD/Inventory/Panel/Pages/Canvas: Stickers/Scroll View/Content/StickerBolt/SelectButton"
frames 5
tap ")S" + c + R"S(/Glass Slot/AeroMGlass/Sticker Surface"
frames 30
expect active HUD/StickerEditor true
press HUD/StickerEditor/Size
press HUD/StickerEditor/Up
press HUD/StickerEditor/Up
expect text "HUD/StickerEditor/Size Label" "Размер: 1.55x"
press HUD/StickerEditor/Done
frames 5
expect active HUD/StickerEditor false
expect pref StickerBoltItemCount 0
)S",
                           "");
  ASSERT_EQ(decorate.exitCode, 0) << decorate.output;

  const std::string sticker = c + "/Glass Slot/AeroMGlass/Sticker Surface/StickerBolt(Clone)";
  RunResult restarted = Play(std::string(R"S(
expect pref "PaintableContent:0|Body:HaveCustomPaint" 1
expect pref "PaintableContent:0|Body:Color:Frame" )S") + kRed + R"S(
expect pref "PaintableContent:0|Body:Color:Back" )S" + kGreen + R"S(
expect pref "0|GlassSurface|StickersCount" 1
expect pref "0|GlassSurface|0|StickerName" StickerBolt
expect pref "0|GlassSurface|0|StickerScale" 1.55
expect field ")S" + c + R"S(/Body/Top" MeshFilter uvScale [0.125,0.375]
expect exists ")S" + sticker + R"S("
expect log "StickerBolt0"
)S",
                            "");
  ASSERT_EQ(restarted.exitCode, 0) << restarted.output;

  // Taken to the third table, as the relocation scenario walks there.
  RunResult carried = Play(kOpenCase + R"S(
press HUD/CaseActions/Take
frames 5
joystick 0 -1 40
joystick 1 0 240
drag 200 360 1100 360 30
frames 3
drag 1100 360 200 360 30
joystick -1 0 34
joystick 0 1 80
frames 3
tap "Tables/Table 2/PutCaseOutline"
frames 5
expect log "SetComputerTable From: 0 To: 2"
)S",
                           "");
  ASSERT_EQ(carried.exitCode, 0) << carried.output;

  const std::string moved = "Tables/Table 2/CaseTransform/AeroM(Clone)";
  RunResult there = Play("expect exists \"" + moved + "/Glass Slot/AeroMGlass/Sticker Surface/StickerBolt(Clone)\"\n" +
                             "print prefs\n",
                         "");
  ASSERT_EQ(there.exitCode, 0) << there.output;
  const auto keys = PrintedKeys(there.output);
  EXPECT_EQ(keys.count("PaintableContent:2|Body:Color:Frame") ? keys.at("PaintableContent:2|Body:Color:Frame") : "",
            kRed);
  EXPECT_EQ(keys.count("PaintableContent:2|Body:Color:Back") ? keys.at("PaintableContent:2|Body:Color:Back") : "",
            kGreen);
  EXPECT_EQ(keys.count("2|GlassSurface|0|StickerName") ? keys.at("2|GlassSurface|0|StickerName") : "", "StickerBolt");
  EXPECT_EQ(keys.count("2|GlassSurface|0|StickerScale") ? keys.at("2|GlassSurface|0|StickerScale") : "", "1.55");
  for (const auto& [key, value] : keys)
    EXPECT_FALSE(key.starts_with("0|") || key.starts_with("PaintableContent:0|")) << key << " stayed at table 0";
}

// The glass cannot come off over a sticker: its sticker lights for removal, goes back to stock
// when tapped, and the glass lights again for its own removal.
TEST_F(CustomisationScenarioTest, AStickerOnTheGlassComesOffFirstAndBackToStock) {
  const std::string glass = "Tables/Table 0/CaseTransform/AeroM(Clone)/Glass Slot";
  const std::string sticker = glass + "/AeroMGlass/Sticker Surface/StickerBolt(Clone)";
  ASSERT_EQ(Play(R"S(
pref set text "CaseInstallOnTable: 0" AeroM
pref set int "0|GlassSurface|StickersCount" 1
pref set text "0|GlassSurface|0|StickerName" StickerBolt
pref set text "0|GlassSurface|0|StickerPosition" {"x":-0.001,"y":0.05,"z":0}
pref set int StickerBoltItemCount 0
)S", "").exitCode, 0);
  RunResult run = Play(kOpenCase + TurnTheView(80) + R"S(
press HUD/CaseActions/Remove
frames 5
tap ")S" + glass + R"S(/Remove"
frames 5
expect exists ")S" + glass + R"S(/AeroMGlass"
expect active ")S" + sticker + R"S(/Remove" true
tap ")S" + sticker + R"S(/Remove"
frames 40
expect pref StickerBoltItemCount 1
expect pref "0|GlassSurface|StickersCount" 0
expect nopref "0|GlassSurface|0|StickerName"
expect missing ")S" + sticker + R"S("
expect active ")S" + glass + R"S(/Remove" true
)S",
                       "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// A glass fitted on table 1 starts unpainted and clears only its own table's paint: the glass
// painted on table 0 keeps its colours.
TEST_F(CustomisationScenarioTest, FittingAGlassLeavesAnotherTablesPaintAlone) {
  ASSERT_EQ(Play(std::string(R"S(
pref set text "CaseInstallOnTable: 0" AeroM
pref set text "CaseInstallOnTable: 1" AeroM
pref set int "GlassInstallOnCase: 1" 0
pref set int AeroMGlassItemCount 1
pref set int "PaintableContent:0|Glass:HaveCustomPaint" 1
pref set text "PaintableContent:0|Glass:Color:Tint" )S") + kRed + "\n",
                 "").exitCode, 0);
  const CaseViewScripts view{"Tables/Table 1/CaseTransform/AeroM(Clone)"};
  RunResult run = Play(std::string(kWalkToMiddleTable) + "tap \"" + view.casePath + "/Colider\"\nframes 5\n" +
                           view.Pick("CaseParts", "AeroMGlass", true) + view.Tap("Glass Slot/Install") +
                           view.Screws("Install") + R"S(
expect pref "GlassInstallOnCase: 1" 1
expect pref "PaintableContent:0|Glass:HaveCustomPaint" 1
expect pref "PaintableContent:0|Glass:Color:Tint" )S" + kRed + R"S(
expect nopref "PaintableContent:1|Glass:HaveCustomPaint"
expect log "ClearPaintKeys"
)S",
                       "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(CustomisationScenarioTest, APhotoOfTheCaseViewIsOfferedAsAWallpaper) {
  ASSERT_EQ(Play("pref set text \"CaseInstallOnTable: 0\" AeroM\n", "").exitCode, 0);
  RunResult shot = Play(kOpenCase + R"S(
press HUD/CaseActions/Photo
frames 5
expect active HUD/PhotoMode true
expect active HUD/CaseActions false
press HUD/PhotoMode/Controls/Shoot
frames 5
expect log "PhotoMode: saved Photo "
expect active HUD/PhotoMode/Controls true
press HUD/PhotoMode/Controls/Back
frames 5
expect active HUD/CaseActions true
)S",
                        "");
  ASSERT_EQ(shot.exitCode, 0) << shot.output;
  const PictureStore pictures(dir_ / "data");
  const std::vector<std::string> gallery = pictures.Gallery();
  ASSERT_EQ(gallery.size(), 1u);
  EXPECT_TRUE(gallery[0].starts_with("Photo ")) << gallery[0];
  // What the customiser does with a picture chosen as the wallpaper.
  const std::optional<std::string> stored = pictures.Import(gallery[0]);
  ASSERT_TRUE(stored);
  EXPECT_NE(pictures.Load(*stored), nullptr);
}

}  // namespace
}  // namespace kb::test
