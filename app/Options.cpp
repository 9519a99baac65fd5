#include "app/Options.h"

#include <charconv>
#include <iostream>

namespace kb {

namespace {
constexpr const char* kUsage =
    "usage: kitbench [--headless --script FILE] [--scene NAME] [--data-dir DIR]\n"
    "                [--assets DIR] [--frames N]\n"
    "  --headless      run without a window; with --script, play the script and exit\n"
    "  --script FILE   the player's actions to play (see docs/runner.md)\n"
    "  --scene NAME    the scene to start in\n"
    "  --data-dir DIR  where saved preferences live (default: the user's data folder)\n"
    "  --assets DIR    the content folder\n"
    "  --frames N      stop after N frames\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, int& exitCode) {
  Options options;
  exitCode = 2;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        std::cerr << "kitbench: " << arg << " needs a value\n" << kUsage;
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      exitCode = 0;
      return std::nullopt;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--script" || arg == "--data-dir" || arg == "--assets" || arg == "--scene" ||
               arg == "--frames") {
      const std::string* v = value();
      if (!v) return std::nullopt;
      if (arg == "--script") options.script = *v;
      else if (arg == "--data-dir") options.dataDir = *v;
      else if (arg == "--assets") options.assetsDir = *v;
      else if (arg == "--scene") options.scene = *v;
      else {
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), options.frames);
        if (ec != std::errc() || end != v->data() + v->size() || options.frames < 0) {
          std::cerr << "kitbench: --frames needs a whole number of frames, not " << *v << "\n";
          return std::nullopt;
        }
      }
    } else {
      std::cerr << "kitbench: unknown option " << arg << "\n" << kUsage;
      return std::nullopt;
    }
  }
  if (!options.script.empty() && !options.headless) {
    std::cerr << "kitbench: --script needs --headless\n";
    return std::nullopt;
  }
  exitCode = 0;
  return options;
}

}  // namespace kb
