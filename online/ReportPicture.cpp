/*
 * Reads a picked file, proves it a picture by decoding it, and keeps both the original bytes for
 * the mail and the decoded texture.
 */
#include "online/ReportPicture.h"

#include "engine/assets/ImageFile.h"

namespace kb {

namespace {

// Judged by the leading bytes, so a PNG named photo.jpg is still image/png; "GIF8" covers both
// GIF87a and GIF89a.
std::string TypeOf(const std::string& bytes) {
  if (bytes.rfind("\x89PNG", 0) == 0) return "image/png";
  if (bytes.rfind("\xff\xd8\xff", 0) == 0) return "image/jpeg";
  if (bytes.rfind("GIF8", 0) == 0) return "image/gif";
  if (bytes.rfind("BM", 0) == 0) return "image/bmp";
  return "application/octet-stream";
}

}  // namespace

std::optional<ReportPicture> ReadReportPicture(const std::string& path, std::string& why) {
  const ImageLimits limits{kMaxReportPictureBytes, kMaxReportPictureSide};
  std::optional<std::string> bytes = ReadSmallFile(path, limits.maxBytes, &why);
  if (!bytes) return std::nullopt;
  std::optional<Texture> picture = DecodeImage(*bytes, limits, &why);
  if (!picture) return std::nullopt;
  ReportPicture out;
  out.file.fileName = StripControlCharacters(std::filesystem::path(path).filename().string());
  out.file.contentType = TypeOf(*bytes);
  // Moved only now, since decoding and TypeOf both need the bytes first.
  out.file.bytes = std::move(*bytes);
  out.picture = std::make_shared<Texture>(std::move(*picture));
  return out;
}

}  // namespace kb
