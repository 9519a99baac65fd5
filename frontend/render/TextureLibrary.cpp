/*
 * Turns names and run-time textures into OpenGL texture ids, uploading on first need. A name is
 * looked for among the pictures drawn at run time or, failing the name test, in one of two caches
 * and then on disk. Run-time textures are found by address and checked against a weak pointer.
 * Every upload goes through one helper, and the constructor already makes one, so a GL context
 * must be current by then.
 */
#include "frontend/render/TextureLibrary.h"

#include <stb_image.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/ui/CanvasTexture.h"

namespace kb {

namespace {
// Leaves the texture bound, which Load relies on for the mipmap calls that follow.
void UploadRgba(GLuint id, int width, int height, const void* pixels) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
}  // namespace

TextureLibrary::TextureLibrary() : white_(gl::MakeTexture()) {
  const std::uint32_t white = 0xffffffffu;
  UploadRgba(white_.Id(), 1, 1, &white);
}

GLuint TextureLibrary::Picture(const std::string& name) { return Load(name, false); }

GLuint TextureLibrary::ScenePicture(const std::string& name) { return Load(name, true); }

GLuint TextureLibrary::Load(const std::string& name, bool mipmapped) {
  // Pictures drawn at run time (screens shown on meshes) come as they are.
  if (CanvasTexture::IsPictureName(name)) {
    const auto it = named_.find(name);
    return it == named_.end() ? 0 : it->second;
  }
  auto& loaded = mipmapped ? scenePictures_ : pictures_;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second.Id();
  // The entry exists before the file is tried, so a failed load leaves a zero id that later calls
  // return without another disk access or warning.
  gl::TextureId& texture = loaded[name];
  // The part models' textures (the model generator's) are kept beside the pictures.
  std::filesystem::path file = pictureFolder_ / (name + ".png");
  if (!pictureFolder_.empty() && !std::filesystem::exists(file))
    file = pictureFolder_.parent_path() / "textures" / (name + ".png");
  int width = 0, height = 0, channels = 0;
  // Asset pictures are stored top row first; the screen counts rows from the bottom.
  stbi_set_flip_vertically_on_load(1);
  // Asks for four channels whatever the file holds, to match the RGBA upload.
  stbi_uc* pixels = pictureFolder_.empty() ? nullptr : stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Warning("Picture " + name + " not found at " + file.string() + "; drawn plain");
    return 0;
  }
  texture = gl::MakeTexture();
  UploadRgba(texture.Id(), width, height, pixels);
  stbi_image_free(pixels);
  if (mipmapped) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Halves the longer side until nothing is left: 512 by 256 gives a last level of 9, where 512
    // >> 9 is 1.
    int last = 0;
    while ((std::max(width, height) >> (last + 1)) > 0) ++last;
    mipLevels_[texture.Id()] = last;
    ApplyMipLimit(texture.Id());
  }
  return texture.Id();
}

void TextureLibrary::SetMipLimit(int levels) {
  levels = std::clamp(levels, 0, 3);
  if (levels == mipLimit_) return;
  mipLimit_ = levels;
  // Pictures loaded later pick up the new limit in Load.
  for (const auto& [name, texture] : scenePictures_)
    if (texture.Id()) ApplyMipLimit(texture.Id());
}

void TextureLibrary::ApplyMipLimit(GLuint texture) const {
  glBindTexture(GL_TEXTURE_2D, texture);
  // A small picture has fewer levels; its last one stays.
  const auto levels = mipLevels_.find(texture);
  const int last = levels == mipLevels_.end() ? 0 : levels->second;
  // With a limit of 3, a 4 by 4 picture, whose last level is 2, starts at level 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(mipLimit_, last));
}

GLuint TextureLibrary::RunTime(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return 0;
  // A new entry has an empty weak pointer, so it takes the same path as a reused address. Its size
  // of 0 by 0 then forces the first upload.
  Uploaded& entry = runTime_[texture.get()];
  // The address may have been reused by a new texture since the old one went.
  if (entry.source.lock() != texture) entry = Uploaded{texture, gl::MakeTexture(), 0, 0, {}};
  // Compares the pixels themselves, so changes need no flag from the owner; the sizes are tested
  // first, being cheaper.
  if (entry.width != texture->width || entry.height != texture->height || entry.pixels != texture->pixels) {
    UploadRgba(entry.texture.Id(), texture->width, texture->height, texture->pixels.data());
    entry.width = texture->width;
    entry.height = texture->height;
    entry.pixels = texture->pixels;
  }
  return entry.texture.Id();
}

void TextureLibrary::SetNamed(const std::string& name, GLuint texture) {
  if (texture) named_[name] = texture;
  else named_.erase(name);
}

void TextureLibrary::DropUnused() {
  std::erase_if(runTime_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace kb
