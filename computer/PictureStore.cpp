/*
 * Lists the pictures in a gallery folder, copies chosen ones into the store's own folder and loads
 * them back by name. Import decodes a gallery file, shrinks it to the size limit and writes it as
 * a PNG under a random name, which the caller gets back. Load accepts only names of that generated
 * form, so NewName and IsStoredName have to change together. Failures are reported by an empty
 * result, mostly with a warning in the log.
 */
#include "computer/PictureStore.h"

#include <algorithm>
#include <random>

#include "engine/assets/ImageFile.h"
#include "computer/UserName.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RawImage.h"
#include "engine/scene/World.h"

namespace kb {

namespace {

constexpr std::string_view kPrefix = "pic_";
constexpr std::string_view kExtension = ".png";
constexpr std::size_t kHexDigits = 16;

// Taken by value because it is lowered in place, so .PNG matches as well. The unsigned char
// parameter matters: tolower is undefined for negative values.
bool IsPictureExtension(std::string extension) {
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp" ||
         extension == ".tga" || extension == ".gif";
}

// A plain file name: no folders, no way up, no hidden or control characters.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos) return false;
  return std::none_of(name.begin(), name.end(),
                      [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7f; });
}

// Sixteen random hex digits make 64 random bits, so a clash is very unlikely; no check for an
// existing file is made.
std::string NewName() {
  std::random_device random;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string name(kPrefix);
  for (std::size_t i = 0; i < kHexDigits; ++i) name += "0123456789abcdef"[digit(random)];
  return name + std::string(kExtension);
}

// Names come from files and saved keys: what the log shows of them is kept printable.
std::string Shown(std::string_view name) { return PrintableText(name, 80); }

}  // namespace

bool PictureStore::IsStoredName(std::string_view name) {
  // The length, 4 + 16 + 4 = 24, is checked first so that the digits are exactly what lies between
  // prefix and extension. Capital hex digits are refused.
  if (name.size() != kPrefix.size() + kHexDigits + kExtension.size()) return false;
  if (!name.starts_with(kPrefix) || !name.ends_with(kExtension)) return false;
  const std::string_view digits = name.substr(kPrefix.size(), kHexDigits);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::vector<std::string> PictureStore::Gallery() const {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path folder = dataDir_ / kGalleryFolder;
  // With the error code a missing folder gives an empty loop, and so an empty gallery, instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && IsPlainFileName(name) && IsPictureExtension(entry.path().extension().string()))
      names.push_back(name);
  }
  // Directory order is unspecified; sorting keeps the list stable between calls.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::filesystem::path> PictureStore::GalleryFile(const std::string& fileName) const {
  // An empty data folder is refused too, since the path would then be relative to the working
  // directory. Whether the file exists only shows when it is read.
  if (dataDir_.empty() || !IsPlainFileName(fileName)) {
    Log::Warning("Picture \"" + Shown(fileName) + "\" is not a gallery picture");
    return std::nullopt;
  }
  return dataDir_ / kGalleryFolder / fileName;
}

std::shared_ptr<Texture> PictureStore::GalleryThumbnail(const std::string& fileName, int side) const {
  const std::optional<std::filesystem::path> file = GalleryFile(fileName);
  if (!file) return nullptr;
  std::optional<Texture> picture = ReadImageFile(*file, {});
  return picture ? std::make_shared<Texture>(FitWithin(*picture, side)) : nullptr;
}

std::optional<std::string> PictureStore::Import(const std::string& galleryFileName) const {
  const std::optional<std::filesystem::path> file = GalleryFile(galleryFileName);
  if (!file) return std::nullopt;
  std::string reason;
  const std::optional<Texture> picture = ReadImageFile(*file, {}, &reason);
  if (!picture) {
    Log::Warning("Picture \"" + Shown(galleryFileName) + "\" was not taken: " + reason);
    return std::nullopt;
  }
  std::error_code error;
  const std::filesystem::path folder = dataDir_ / kScreenPictureFolder;
  // The error is not examined here: if the folder cannot be made, the write below fails and is
  // reported.
  std::filesystem::create_directories(folder, error);
  const std::string name = NewName();
  if (!WritePngFile(FitWithin(*picture, kMaxPictureSide), folder / name)) {
    Log::Warning("Picture \"" + Shown(galleryFileName) + "\" could not be kept in " + folder.string());
    return std::nullopt;
  }
  return name;
}

std::shared_ptr<Texture> PictureStore::Load(std::string_view storedName) const {
  // The name may come from a saved key, so its form is checked before it becomes part of a path.
  // Past this point it holds only plain characters and is logged as it is.
  if (!IsStoredName(storedName)) {
    Log::Warning("Stored picture name \"" + Shown(storedName) + "\" refused");
    return nullptr;
  }
  std::string reason;
  std::optional<Texture> picture =
      ReadImageFile(dataDir_ / kScreenPictureFolder / std::string(storedName), {}, &reason);
  if (!picture) {
    Log::Warning("Stored picture \"" + std::string(storedName) + "\" not shown: " + reason);
    return nullptr;
  }
  return std::make_shared<Texture>(std::move(*picture));
}

void ShowStoredPicture(World& world, RawImage* image, const std::string& key) {
  // Without a stored key the image keeps its present texture. With a key whose picture cannot be
  // loaded, the texture is set to null below.
  if (!image || !world.Prefs().HasKey(key)) return;
  const std::string name = world.Prefs().GetString(key);
  image->texture = PictureStore(world.DataDir()).Load(name);
  if (image->texture) Log::Info("Picture shown: " + key + " = " + name);
}

}  // namespace kb
