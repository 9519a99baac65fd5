// The game binary in a real window under a virtual display, as CI sees it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace kb {
namespace {

namespace fs = std::filesystem;

TEST(WindowScreenshot, SandboxShowsItsLitInstallHighlightInTheInstallColour) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path dir = fs::temp_directory_path() / "kb_window_screenshot";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path picture = dir / "out.png";
  const std::string command = std::string("xvfb-run -a -s '-screen 0 1280x720x24' '") + KB_BINARY +
                              "' --scene Sandbox --data-dir '" + (dir / "data").string() + "' --screenshot '" +
                              picture.string() + "' --frames 60 > '" + (dir / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log.txt").string();

  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(picture.string().c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  std::set<int> colours;
  // The fan slot sits 0.4 m below the camera 3 m ahead: just under the middle of the picture.
  int green = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
      const bool nearSlot = std::abs(x - 640) < 60 && std::abs(y - 443) < 60;
      green += nearSlot && p[1] > 170 && p[0] < 110 && p[2] < 130;  // the pass colour (0.2, 1, 0.3), pulsing
    }
  stbi_image_free(pixels);
  EXPECT_GT(colours.size(), 20u) << "the picture is blank";
  EXPECT_GT(green, 50) << "no install outline around the fan slot";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kb
