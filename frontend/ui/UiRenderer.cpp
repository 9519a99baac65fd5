/*
 * Uploads a mesh's vertices and indices in one go, then draws its batches in order with one shader
 * program that handles pictures, glyphs and plain colour. The glyph atlas lives in a texture of
 * its own, sent again when its pixels have changed. Draw sets the blend, depth and culling state
 * it needs and leaves blending off and depth testing, depth writing and culling on, whatever they
 * were before.
 */
#include "frontend/ui/UiRenderer.h"

#include <cstddef>

namespace kb {

namespace {

// The fill is equal at a quad's four corners, so it survives interpolation, and the fragment
// shader can tell the kinds apart with thresholds at 0.5 and 1.5. A glyph's outline byte, 128,
// samples as about 0.5, the middle of the smoothstep.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFill;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
out float vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFill = aFill;
  gl_Position = uToClip * vec4(aPosition, 0.0, 1.0);
}
)";

// Fills: 0 a picture tinted by the colour, 1 a glyph's distance field, 2 the plain colour.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uPicture;
in vec2 vUv;
in vec4 vColor;
in float vFill;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uPicture, vUv);
  if (vFill < 0.5) {
    fragColor = vColor * texel;
  } else if (vFill < 1.5) {
    float edge = max(fwidth(texel.r) * 0.7, 1e-3);
    fragColor = vec4(vColor.rgb, vColor.a * smoothstep(0.5 - edge, 0.5 + edge, texel.r));
  } else {
    fragColor = vColor;
  }
}
)";

}  // namespace

UiRenderer::UiRenderer(GlyphAtlas& atlas, TextureLibrary& textures, gl::DrawCounter& draws)
    : atlas_(atlas),
      textures_(textures),
      draws_(draws),
      program_(kVertexShader, kFragmentShader),
      vertexArray_(gl::MakeVertexArray()),
      vertices_(gl::MakeBuffer()),
      indices_(gl::MakeBuffer()),
      atlasTexture_(gl::MakeTexture()) {
  glBindVertexArray(vertexArray_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  // The vertex array remembers this binding, so Draw can fill the index buffer without binding it
  // again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Id());
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalized: the bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offset(offsetof(UiVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, offset(offsetof(UiVertex, fill)));
  glBindVertexArray(0);
}

// Plain colour ignores its texel, so the atlas serves for batches without a picture. A picture
// whose texture id is 0 gets the white texture and shows as its tint alone.
GLuint UiRenderer::TextureOf(const UiPicture& picture) {
  GLuint id = 0;
  switch (picture.kind) {
    case UiPicture::Kind::None:
    case UiPicture::Kind::Glyphs: return atlasTexture_.Id();
    case UiPicture::Kind::Asset: id = textures_.Picture(*picture.asset); break;
    case UiPicture::Kind::RunTime: id = textures_.RunTime(picture.runTime); break;
  }
  return id ? id : textures_.White();
}

void UiRenderer::Draw(const UiMesh& mesh) {
  // Returning before TakeChanged keeps the atlas's change pending for the next mesh that draws
  // something.
  if (mesh.batches.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  if (atlas_.TakeChanged()) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture_.Id());
    // The atlas rows are bytes with no padding; 4, put back below, is OpenGL's default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.Pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  }
  glBindVertexArray(vertexArray_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(UiVertex)), mesh.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STREAM_DRAW);
  program_.Use();
  glUniform1i(program_.Uniform("uPicture"), 0);
  glDisable(GL_CULL_FACE);
  // Widgets write no depth, so those in one plane cover each other by drawing order alone.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors: the source's counts in full instead of being multiplied by itself.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const UiBatch& batch : mesh.batches) {
    batch.inWorld ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    glUniformMatrix4fv(program_.Uniform("uToClip"), 1, GL_FALSE, batch.toClip.m);
    glBindTexture(GL_TEXTURE_2D, TextureOf(batch.picture));
    draws_.Elements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                    batch.firstIndex * sizeof(std::uint32_t));
  }
  // Unbinding keeps later index buffer bindings out of this vertex array.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace kb
