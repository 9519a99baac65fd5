/*
 * Turns the command line into an Options value in one pass, then checks the options that exclude
 * each other. Each problem is printed where it is found and ends parsing with no value. The exit
 * code is preset to the failing one and is cleared only for the help text and for a complete
 * parse.
 */
#include "app/Options.h"

#include <charconv>
#include <iostream>

namespace kb {

namespace {
constexpr const char* kUsage =
    "usage: kitbench [--headless] [--script FILE] [--scene NAME] [--data-dir DIR]\n"
    "                [--assets DIR] [--frames N] [--window WxH] [--screenshot FILE]\n"
    "                [--draw-every N]\n"
    "       kitbench --check-assets [--assets DIR]\n"
    "  --headless         run without a window\n"
    "  --script FILE      play the player's actions in FILE and exit (see docs/runner.md);\n"
    "                     in the window unless --headless, each frame 1/60 s of game time\n"
    "  --scene NAME       the scene to start in (default: the splash; with a script the Workshop)\n"
    "  --data-dir DIR     where saved preferences live (default: the user's data folder)\n"
    "  --assets DIR       the content folder\n"
    "  --check-assets     load every template, scene, the catalogue and the texts, print\n"
    "                     every fault with its file and place; exit 0 when clean, else 1\n"
    "  --frames N         without a script, stop after N frames\n"
    "  --window WxH       the window's size, such as 1280x720 or 720x1280 (the default 1280x720)\n"
    "  --screenshot FILE  save the last frame as a PNG picture; frames then count 1/60 s each\n"
    "  --draw-every N     a script in the window draws only every Nth frame of a wait or a\n"
    "                     drag, and always its last (default 1: every frame)\n";

// The whole text must be the number: "12abc" fails although 12 is already stored in `out`, so a
// caller must not use `out` after false. Empty text, a leading plus and values too large for an
// int fail too; a minus sign is accepted, so callers check the range.
bool ParseCount(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2", which
// is no number. A trailing x leaves empty text, which fails as well.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  return x != std::string::npos && ParseCount(std::string_view(text).substr(0, x), width) &&
         ParseCount(std::string_view(text).substr(x + 1), height) && width > 0 && height > 0;
}
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, int& exitCode) {
  Options options;
  // Preset for the early returns below, so an error path only has to print and return.
  exitCode = 2;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument, whatever it looks like: "--script --headless" reads "--headless" as
    // the file name.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        std::cerr << "kitbench: " << arg << " needs a value\n" << kUsage;
        return nullptr;
      }
      // Moves the loop's own index onto the value, so the loop's step then passes it. For
      // "--frames 60" i goes from 0 to 1 here and to 2 in the loop.
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      exitCode = 0;
      return std::nullopt;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--check-assets") {
      options.checkAssets = true;
    } else if (arg == "--script" || arg == "--data-dir" || arg == "--assets" || arg == "--scene" ||
               arg == "--frames" || arg == "--window" || arg == "--screenshot" || arg == "--draw-every") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (arg == "--script") options.script = *v;
      else if (arg == "--data-dir") options.dataDir = *v;
      else if (arg == "--assets") options.assetsDir = *v;
      else if (arg == "--scene") options.scene = *v;
      else if (arg == "--screenshot") options.screenshot = *v;
      else if (arg == "--window") {
        if (!ParseSize(*v, options.windowWidth, options.windowHeight)) {
          std::cerr << "kitbench: --window needs a width and a height such as 1280x720, not " << *v << "\n";
          return std::nullopt;
        }
      } else if (arg == "--draw-every") {
        // Zero is refused along with negative numbers, as only every Nth frame from 1 up makes
        // sense.
        if (!ParseCount(*v, options.drawEvery) || options.drawEvery < 1) {
          std::cerr << "kitbench: --draw-every needs a whole number of frames from 1, not " << *v << "\n";
          return std::nullopt;
        }
      } else {
        // Zero frames is allowed. Negative counts are refused, so -1, which means run until
        // closed, can only come from the default.
        if (!ParseCount(*v, options.frames) || options.frames < 0) {
          std::cerr << "kitbench: --frames needs a whole number of frames, not " << *v << "\n";
          return std::nullopt;
        }
      }
    } else {
      std::cerr << "kitbench: unknown option " << arg << "\n" << kUsage;
      return std::nullopt;
    }
  }
  // Tested after the loop so that the two options conflict in either order.
  if (!options.screenshot.empty() && options.headless) {
    std::cerr << "kitbench: --screenshot needs the window; leave out --headless\n";
    return std::nullopt;
  }
  exitCode = 0;
  return options;
}

}  // namespace kb
