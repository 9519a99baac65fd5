#pragma once
// Draws widget geometry: one draw call per batch, text from the glyph atlas as distance
// fields, alpha blended over what is already there.

#include "frontend/gl/DrawCounter.h"
#include "frontend/gl/Program.h"
#include "frontend/render/TextureLibrary.h"
#include "frontend/text/GlyphAtlas.h"
#include "frontend/ui/UiMesh.h"

namespace kb {

class UiRenderer {
 public:
  UiRenderer(GlyphAtlas& atlas, TextureLibrary& textures, gl::DrawCounter& draws);

  void Draw(const UiMesh& mesh);

 private:
  GLuint TextureOf(const UiPicture& picture);

  GlyphAtlas& atlas_;
  TextureLibrary& textures_;
  gl::DrawCounter& draws_;
  gl::Program program_;
  gl::VertexArrayId vertexArray_;
  gl::BufferId vertices_;
  gl::BufferId indices_;
  gl::TextureId atlasTexture_;
};

}  // namespace kb
