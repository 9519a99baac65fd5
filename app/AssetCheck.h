#pragma once
// `kitbench --check-assets`: loads every template and scene, the catalogue and the
// localization file, as the game would, and reports every fault, each with its file and place.

#include <filesystem>
#include <ostream>

namespace kb {

// Prints every fault to `out`, then a summary line; 0 when the assets are clean, 1 otherwise.
int CheckAssets(const std::filesystem::path& root, std::ostream& out);

}  // namespace kb
