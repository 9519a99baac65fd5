/*
 * Turns picture files into textures, writes textures as PNG and shrinks them. ReadImageFile chains
 * ReadSmallFile and DecodeImage, and limits are tested ahead of the costly step: file size before
 * reading, picture size before decoding. Texture rows run from the bottom, so decoding and writing
 * both flip. Failures give an empty result and, where the caller passed a `reason`, a short text.
 */
#include "engine/assets/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace kb {

namespace {
void Say(std::string* reason, const std::string& text) {
  if (reason) *reason = text;
}
}  // namespace

std::optional<Texture> DecodeImage(std::string_view bytes, const ImageLimits& limits, std::string* reason) {
  if (bytes.empty() || bytes.size() > limits.maxBytes) {
    Say(reason, "too large or empty");
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // stb takes the length as an int, so maxBytes must stay within what an int can hold.
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // This reads the header without decoding, so an oversized picture is refused before memory is
  // taken for its pixels.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    Say(reason, "not a picture");
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > limits.maxSide || height > limits.maxSide) {
    Say(reason, "too large a picture");
    return std::nullopt;
  }
  // The thread's own flag: pictures are also decoded off the main thread.
  stbi_set_flip_vertically_on_load_thread(1);
  // The 4 asks for RGBA whatever the file holds; `channels` still reports the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) {
    Say(reason, "not a picture");
    return std::nullopt;
  }
  Texture picture(width, height);
  // Four bytes become one 32-bit pixel, which on a little-endian machine puts red in the lowest
  // byte.
  std::copy_n(reinterpret_cast<const std::uint32_t*>(pixels), picture.pixels.size(), picture.pixels.begin());
  stbi_image_free(pixels);
  return picture;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         std::string* reason) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Say(reason, "not a file");
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size == 0 || size > maxBytes) {
    Say(reason, error ? "unreadable" : "too large or empty");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes(size, '\0');
  // The read must deliver the full size measured above, so a file that shrank in between counts as
  // unreadable.
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    Say(reason, "unreadable");
    return std::nullopt;
  }
  return bytes;
}

std::optional<Texture> ReadImageFile(const std::filesystem::path& file, const ImageLimits& limits, std::string* reason) {
  std::optional<std::string> bytes = ReadSmallFile(file, limits.maxBytes, reason);
  if (!bytes) return std::nullopt;
  return DecodeImage(*bytes, limits, reason);
}

bool WritePngFile(const Texture& picture, const std::filesystem::path& file) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  // Texture rows run from the bottom.
  stbi_flip_vertically_on_write(1);
  // The last argument is the row stride in bytes: four per pixel, with no padding.
  return stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                        picture.width * 4) != 0;
}

Texture FitWithin(const Texture& picture, int maxSide) {
  const int longest = std::max(picture.width, picture.height);
  // Pictures are not enlarged, and a maxSide of zero or less means no limit.
  if (longest <= maxSide || maxSide <= 0) return picture;
  // The longest side becomes maxSide and the other follows in proportion, but at least 1: 4000 by
  // 10 within 256 gives 256 by 1, where plain division would give 0.
  const int width = std::max(1, picture.width * maxSide / longest);
  const int height = std::max(1, picture.height * maxSide / longest);
  Texture fitted(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Each new pixel averages a box of old ones, and neighbouring boxes meet without overlap: 5
      // columns shrunk to 2 give columns 0 to 1 and 2 to 4. The max keeps a box at least one pixel
      // wide, so `count` is not zero.
      const int x0 = x * picture.width / width, x1 = std::max(x0 + 1, (x + 1) * picture.width / width);
      const int y0 = y * picture.height / height, y1 = std::max(y0 + 1, (y + 1) * picture.height / height);
      std::uint64_t sum[4] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint32_t p = picture.GetPixel(sx, sy);
          // The shift binds tighter than the mask, so this takes byte c of the pixel; the four
          // channels are summed apart and cannot carry into each other.
          for (int c = 0; c < 4; ++c) sum[c] += p >> (8 * c) & 0xffu;
        }
      const std::uint64_t count = static_cast<std::uint64_t>(x1 - x0) * static_cast<std::uint64_t>(y1 - y0);
      std::uint32_t pixel = 0;
      for (int c = 0; c < 4; ++c) pixel |= static_cast<std::uint32_t>(sum[c] / count) << (8 * c);
      fitted.SetPixel(x, y, pixel);
    }
  return fitted;
}

}  // namespace kb
