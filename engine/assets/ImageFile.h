#pragma once
// Picture files read and written with stb: any common format in, PNG out. Reading is
// bounded: a file larger than the byte cap, or a picture wider or taller than the side cap,
// is refused rather than decoded.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace kb {

struct ImageLimits {
  std::uintmax_t maxBytes = 32u << 20;
  int maxSide = 8192;
};

// The picture, rows from the bottom; empty (and why, in `reason`) when the file cannot be
// read, is too large or does not decode.
std::optional<Texture> ReadImageFile(const std::filesystem::path& file, const ImageLimits& limits,
                                     std::string* reason = nullptr);
// The same for a picture already in memory (a download).
std::optional<Texture> DecodeImage(std::string_view bytes, const ImageLimits& limits, std::string* reason = nullptr);
// The bytes of a regular file of at most `maxBytes`, read once.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                         std::string* reason = nullptr);
bool WritePngFile(const Texture& picture, const std::filesystem::path& file);
// The picture scaled down (box filter) so that neither side exceeds `maxSide`.
Texture FitWithin(const Texture& picture, int maxSide);

}  // namespace kb
