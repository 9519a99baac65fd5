#include "online/ReportPicture.h"

#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kb {

namespace {

std::string TypeOf(const std::string& bytes) {
  if (bytes.rfind("\x89PNG", 0) == 0) return "image/png";
  if (bytes.rfind("\xff\xd8\xff", 0) == 0) return "image/jpeg";
  if (bytes.rfind("GIF8", 0) == 0) return "image/gif";
  if (bytes.rfind("BM", 0) == 0) return "image/bmp";
  return "application/octet-stream";
}

std::shared_ptr<Texture> DecodePicture(const std::string& bytes) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return nullptr;
  if (width <= 0 || height <= 0 || width > kMaxReportPictureSide || height > kMaxReportPictureSide) return nullptr;
  stbi_set_flip_vertically_on_load_thread(1);
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) return nullptr;
  auto picture = std::make_shared<Texture>(width, height);
  std::memcpy(picture->pixels.data(), pixels, picture->pixels.size() * sizeof(std::uint32_t));
  stbi_image_free(pixels);
  return picture;
}

}  // namespace

std::optional<ReportPicture> ReadReportPicture(const std::string& path, std::string& why) {
  std::error_code ec;
  const std::filesystem::path file(path);
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) {
    why = "not a regular file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size == 0 || size > kMaxReportPictureBytes) {
    why = ec ? "unreadable" : "empty or larger than " + std::to_string(kMaxReportPictureBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::shared_ptr<Texture> picture = bytes.size() == size ? DecodePicture(bytes) : nullptr;
  if (!picture) {
    why = "not a picture";
    return std::nullopt;
  }
  ReportPicture out;
  out.file.fileName = StripControlCharacters(file.filename().string());
  out.file.contentType = TypeOf(bytes);
  out.file.bytes = std::move(bytes);
  out.picture = std::move(picture);
  return out;
}

}  // namespace kb
