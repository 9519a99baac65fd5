/*
 * Hands the picture to the engine's PNG writer and returns its result.
 */
#include "frontend/capture/PngFile.h"

#include "engine/assets/ImageFile.h"

namespace kb {

bool WritePng(const Texture& picture, const std::filesystem::path& file) { return WritePngFile(picture, file); }

}  // namespace kb
