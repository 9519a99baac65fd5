#pragma once
// A picture the player attaches to a report: read once when it is picked, and only when it is
// a regular file of bounded size whose bytes decode as a picture of bounded size.

#include <memory>
#include <optional>
#include <string>

#include "engine/net/MimeMessage.h"
#include "engine/render/Texture.h"

namespace kb {

inline constexpr std::size_t kMaxReportPictureBytes = 8u << 20;
inline constexpr int kMaxReportPictureSide = 8192;

struct ReportPicture {
  MailAttachment file;  // cleaned file name, type from the bytes, the bytes
  std::shared_ptr<Texture> picture;  // decoded, rows from the bottom
};

// The picture or why it was refused.
std::optional<ReportPicture> ReadReportPicture(const std::string& path, std::string& why);

}  // namespace kb
