// The shop's menu in the browser on a table's monitor, drawn in the game's window under a
// virtual display: every page's entry shows its icon, left of its name, in a grid of entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "tests/app/RunnerFixture.h"
#include "tests/app/ShopScripts.h"

namespace kb::test {
namespace {

using namespace shop;

constexpr const char* kPages[] = {"Processors", "Motherboards", "Memory", "GraphicsCards", "Cases",
                                  "SSD",        "HDD",          "PowerSupplies", "Coolers", "Fans",
                                  "CaseParts",  "Tools",        "Stickers"};

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  explicit Picture(const fs::path& file) {
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    if (pixels) rgb.assign(pixels, pixels + 3 * width * height);
    stbi_image_free(pixels);
  }
  int Brightness(int i) const { return rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2]; }
};

// A patch of pixels that differ between two pictures.
struct Patch {
  int left, top, right, bottom;
  long brighter = 0;  // how much brighter the first picture is over the patch
  int pixels = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// The connected patches where the pictures differ clearly.
std::vector<Patch> Differences(const Picture& a, const Picture& b) {
  const int w = a.width, h = a.height;
  std::vector<char> differs(static_cast<std::size_t>(w * h), 0);
  for (int i = 0; i < w * h; ++i)
    for (int c = 0; c < 3; ++c)
      if (std::abs(a.rgb[3 * i + c] - b.rgb[3 * i + c]) > 24) differs[static_cast<std::size_t>(i)] = 1;
  std::vector<Patch> patches;
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (differs[static_cast<std::size_t>(start)] != 1) continue;
    Patch patch{start % w, start / w, start % w, start / w};
    stack.assign(1, start);
    differs[static_cast<std::size_t>(start)] = 2;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % w, y = i / w;
      patch.left = std::min(patch.left, x), patch.right = std::max(patch.right, x);
      patch.top = std::min(patch.top, y), patch.bottom = std::max(patch.bottom, y);
      patch.brighter += a.Brightness(i) - b.Brightness(i);
      ++patch.pixels;
      // Strokes of an icon touch across a pixel's gap: neighbours two pixels away join.
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          if (char& mark = differs[static_cast<std::size_t>(ny * w + nx)]; mark == 1) {
            mark = 2;
            stack.push_back(ny * w + nx);
          }
        }
    }
    patches.push_back(patch);
  }
  return patches;
}

// How many clusters the values form, a gap of more than `gap` between clusters.
std::size_t Clusters(std::vector<int> values, int gap) {
  std::sort(values.begin(), values.end());
  std::size_t clusters = values.empty() ? 0 : 1;
  for (std::size_t i = 1; i < values.size(); ++i) clusters += values[i] - values[i - 1] > gap;
  return clusters;
}

// Light pixels (a label's letters) in the band right of the patch, as high as it.
int LightPixelsRightOf(const Picture& picture, const Patch& patch) {
  int light = 0;
  for (int y = patch.top; y <= patch.bottom; ++y)
    for (int x = patch.right + 4; x < std::min(picture.width, patch.right + 120); ++x)
      light += picture.Brightness(y * picture.width + x) > 560;
  return light;
}

class ShopScreenshotTest : public RunnerFixture {};

// The menu is pictured with its icons, then with every icon made clear: where the pictures
// differ are the icons, one lighter patch per page, in the grid's columns and rows.
TEST_F(ShopScreenshotTest, EveryMenuEntryShowsItsIconLeftOfItsName) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  ASSERT_EQ(Play(CompleteComputerKeys(1), "").exitCode, 0);
  const fs::path shown = dir_ / "menu.png", cleared = dir_ / "cleared.png";
  std::string script = OpenShop() + "frames 10\nscreenshot \"" + shown.string() + "\"\n";
  for (const char* page : kPages) {
    const std::string icon = MenuEntry(std::string(page) + "/Icon");
    script += "expect field " + icon + " Image sprite Shop_Icon" + page + "\n";
    script += "set field " + icon + " Image color [0,0,0,0]\n";
  }
  script += "frames 2\nscreenshot \"" + cleared.string() + "\"\n";
  std::ofstream(dir_ / "window.txt") << script;
  ASSERT_TRUE(PlayInWindow(dir_ / "window.txt")) << "see " << (dir_ / "log.txt");

  const Picture with(shown), without(cleared);
  ASSERT_EQ(with.width, 1280);
  ASSERT_EQ(without.width, 1280);
  std::vector<Patch> icons;
  // An icon is some 28 pixels square, its drawing narrower or lower than that; the clock's
  // digits, should the minute turn meanwhile, are smaller.
  for (const Patch& patch : Differences(with, without))
    if (const int longer = std::max(patch.Width(), patch.Height()), shorter = std::min(patch.Width(), patch.Height());
        longer >= 18 && longer <= 50 && shorter >= 10)
      icons.push_back(patch);
  ASSERT_EQ(icons.size(), std::size(kPages)) << "one icon a page";
  std::vector<int> lefts, tops;
  for (const Patch& icon : icons) {
    EXPECT_GT(icon.brighter / icon.pixels, 60) << "an icon is lighter than its entry";
    EXPECT_GT(icon.pixels, icon.Width() * icon.Height() / 6) << "an icon is drawn, not a speck";
    EXPECT_GT(LightPixelsRightOf(with, icon), 30) << "the page's name beside its icon";
    lefts.push_back(icon.left);
    tops.push_back(icon.top);
  }
  EXPECT_EQ(Clusters(lefts, 10), 3u) << "three columns across the enlarged window";
  EXPECT_EQ(Clusters(tops, 10), 5u);
}

}  // namespace
}  // namespace kb::test
