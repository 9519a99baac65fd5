// A painted computer with a sticker on its glass, drawn in the game's window under a virtual
// display: the painted regions show their chosen colours and the sticker shows on the glass.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

class CustomisationScreenshotTest : public RunnerFixture {};

// The case body's frame painted pure green and its back pure magenta; a bolt sticker at twice
// its size on the glass.
constexpr const char* kDecorated = R"S(
pref set text "CaseInstallOnTable: 0" AeroM
pref set int "PaintableContent:0|Body:HaveCustomPaint" 1
pref set text "PaintableContent:0|Body:Color:Frame" {"r":0,"g":1,"b":0,"a":1}
pref set text "PaintableContent:0|Body:Color:Back" {"r":1,"g":0,"b":1,"a":1}
pref set int "0|GlassSurface|StickersCount" 1
pref set text "0|GlassSurface|0|StickerName" StickerBolt
pref set text "0|GlassSurface|0|StickerPosition" {"x":-0.001,"y":0.05,"z":0}
pref set float "0|GlassSurface|0|StickerScale" 2
)S";

struct Counts {
  int green = 0, magenta = 0, sticker = 0;
};

// Pixels of each painted colour, and the sticker's yellow as the glass and the light leave it
// (dimmed, still clearly yellow: red and green well above blue).
Counts CountColours(const unsigned char* pixels, int count) {
  Counts counts;
  for (int i = 0; i < count; ++i) {
    const int r = pixels[3 * i], g = pixels[3 * i + 1], b = pixels[3 * i + 2];
    if (g > 180 && r < 70 && b < 70) ++counts.green;
    if (r > 160 && b > 140 && g < 70) ++counts.magenta;
    if (r > 50 && g > 40 && b < r / 3 && std::abs(r - g) < r / 3) ++counts.sticker;
  }
  return counts;
}

TEST_F(CustomisationScreenshotTest, PaintedRegionsShowTheirColoursAndTheStickerShows) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(Play(kDecorated, "").exitCode, 0);
  const fs::path picture = dir_ / "decorated.png";
  const fs::path script = dir_ / "window.txt";
  std::ofstream(script) << kWalkToLeftTable << "joystick 0 -1 40\n"
                        << "tap \"Tables/Table 0/CaseTransform/AeroM(Clone)/Colider\"\nframes 5\n"
                        << TurnTheView(80) << "screenshot \"" << picture.string() << "\"\n";
  ASSERT_TRUE(PlayInWindow(script)) << "see " << (dir_ / "log.txt");

  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(picture.string().c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  const Counts counts = CountColours(pixels, width * height);
  stbi_image_free(pixels);
  EXPECT_GT(counts.green, 4000) << "the painted frame";
  EXPECT_GT(counts.magenta, 15000) << "the painted back";
  EXPECT_GT(counts.sticker, 2500) << "the sticker on the glass";
}

}  // namespace
}  // namespace kb::test
