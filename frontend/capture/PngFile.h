#pragma once
// Pictures saved as PNG files, top row first as image files have it.

#include <filesystem>

#include "engine/render/Texture.h"

namespace kb {

// False when the file could not be written.
bool WritePng(const Texture& picture, const std::filesystem::path& file);

}  // namespace kb
