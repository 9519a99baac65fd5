#pragma once
// Pictures on the graphics card: asset pictures by name (pictures/NAME.png under the content
// folder, or the models' textures/NAME.png beside it, loaded on first use), run-time textures (uploaded again whenever their pixels
// change, dropped once their owner lets them go), and plain white for untextured drawing.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "frontend/gl/GlObjects.h"

namespace kb {

class TextureLibrary {
 public:
  TextureLibrary();

  // Where asset pictures are looked up; empty: none are.
  void SetPictureFolder(std::filesystem::path folder) { pictureFolder_ = std::move(folder); }

  GLuint White() const { return white_.Id(); }
  // Zero for a name with no picture (logged once), so the caller draws it plain.
  GLuint Picture(const std::string& name);
  // The same picture for the 3D view: with its smaller copies (mip levels), of which the
  // texture detail setting leaves out the finest.
  GLuint ScenePicture(const std::string& name);
  // Mip levels left out of every scene picture (0 to 3); changes the pictures loaded so far too.
  void SetMipLimit(int levels);
  GLuint RunTime(const std::shared_ptr<Texture>& texture);
  // A picture drawn by the window itself under a name (a world canvas's, see CanvasTexture);
  // zero forgets the name.
  void SetNamed(const std::string& name, GLuint texture);
  // Frees run-time textures nobody holds any more.
  void DropUnused();

 private:
  struct Uploaded {
    std::weak_ptr<Texture> source;
    gl::TextureId texture;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // as last uploaded
  };

  std::filesystem::path pictureFolder_;
  gl::TextureId white_;
  GLuint Load(const std::string& name, bool mipmapped);
  void ApplyMipLimit(GLuint texture) const;

  std::map<std::string, gl::TextureId, std::less<>> pictures_;  // zero ids for missing ones
  std::map<std::string, gl::TextureId, std::less<>> scenePictures_;
  std::map<GLuint, int> mipLevels_;  // of each scene picture, its last level
  int mipLimit_ = 0;
  std::map<const Texture*, Uploaded> runTime_;
  std::map<std::string, GLuint, std::less<>> named_;  // owned by whoever drew them
};

}  // namespace kb
