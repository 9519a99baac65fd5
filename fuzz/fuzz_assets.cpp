// Asset files as templates and as scenes, with every shipped template there to be named.
// The input is written to a scratch asset folder, read as templates/Fuzz.json and as
// scenes/Fuzz.json by a fresh library, and what builds is thrown away.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

const fs::path& ScratchRoot() {
  static const fs::path root = [] {
    const fs::path dir = fs::temp_directory_path() / ("kb-fuzz-assets-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "scenes");
    for (const auto& entry : fs::directory_iterator(fs::path(KB_ASSETS_DIR) / "templates"))
      fs::create_symlink(entry.path(), dir / "templates" / entry.path().filename());
    return dir;
  }();
  return root;
}

void Write(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& root = ScratchRoot();
  Write(root / "templates" / "Fuzz.json", data, size);
  Write(root / "scenes" / "Fuzz.json", data, size);
  kb::Log::Clear();
  kb::AssetLibrary library(root);
  library.Template("Fuzz");
  library.BuildScene("Fuzz");
  return 0;
}
