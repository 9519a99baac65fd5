#pragma once
// Pictures of the simulated operating system, kept in the player's data folder. The gallery
// the customiser offers is the folder "Pictures" there (screenshots the game took, pictures
// the player copied in). A chosen picture is copied into "Screen Pictures" under a generated
// name, re-encoded as PNG no larger than kMaxPictureSide, and a saved key holds only that
// name. A stored name that is absolute, holds "..", a separator or anything but the generated
// form, or whose file does not decode, is refused with a log line and shows no picture.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace kb {

inline constexpr int kMaxPictureSide = 1024;
inline constexpr std::string_view kGalleryFolder = "Pictures";
inline constexpr std::string_view kScreenPictureFolder = "Screen Pictures";

class PictureStore {
 public:
  explicit PictureStore(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  // The gallery's picture files by name, sorted; an absent folder has none.
  std::vector<std::string> Gallery() const;
  // A gallery picture, small, for choosing; null when it does not decode.
  std::shared_ptr<Texture> GalleryThumbnail(const std::string& fileName, int side) const;
  // Copies a gallery picture in; the name to store, or none (logged).
  std::optional<std::string> Import(const std::string& galleryFileName) const;
  // The stored picture; null (logged) for a refused name or a file that is gone or broken.
  std::shared_ptr<Texture> Load(std::string_view storedName) const;

  // Only the names Import makes: "pic_" + 16 hexadecimal digits + ".png".
  static bool IsStoredName(std::string_view name);
  // Where a gallery picture lies; none (logged) for a name that is not a plain file name.
  std::optional<std::filesystem::path> GalleryFile(const std::string& fileName) const;

 private:
  std::filesystem::path dataDir_;
};

class RawImage;
class World;

// Shows the picture stored under `key` in `image`; a missing key leaves the image as it is,
// a refused or broken picture shows none.
void ShowStoredPicture(World& world, RawImage* image, const std::string& key);

}  // namespace kb
