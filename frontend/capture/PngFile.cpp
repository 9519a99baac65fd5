#include "frontend/capture/PngFile.h"

#include <stb_image_write.h>

namespace kb {

bool WritePng(const Texture& picture, const std::filesystem::path& file) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  // Texture rows run from the bottom.
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                        picture.width * 4) != 0;
}

}  // namespace kb
