#include "frontend/render/TextureLibrary.h"

#include <stb_image.h>

#include "engine/log/Log.h"
#include "engine/ui/CanvasTexture.h"

namespace kb {

namespace {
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

GLuint TextureLibrary::Picture(const std::string& name) {
  if (CanvasTexture::IsPictureName(name)) {
    const auto it = named_.find(name);
    return it == named_.end() ? 0 : it->second;
  }
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second.Id();
  gl::TextureId& texture = pictures_[name];
  const std::filesystem::path file = pictureFolder_ / (name + ".png");
  int width = 0, height = 0, channels = 0;
  // Asset pictures are stored top row first; the screen counts rows from the bottom.
  stbi_set_flip_vertically_on_load(1);
  stbi_uc* pixels = pictureFolder_.empty() ? nullptr : stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    Log::Warning("Picture " + name + " not found at " + file.string() + "; drawn plain");
    return 0;
  }
  texture = gl::MakeTexture();
  UploadRgba(texture.Id(), width, height, pixels);
  stbi_image_free(pixels);
  return texture.Id();
}

GLuint TextureLibrary::RunTime(const std::shared_ptr<Texture>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return 0;
  Uploaded& entry = runTime_[texture.get()];
  // The address may have been reused by a new texture since the old one went.
  if (entry.source.lock() != texture) entry = Uploaded{texture, gl::MakeTexture(), 0, 0, {}};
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
