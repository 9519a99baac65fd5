#pragma once
// Widget geometry for one go of drawing: quads in canvas units, and batches that each become
// one draw call (one picture, one transform). Plain-colour quads need no picture, so they join
// whatever batch is open.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/render/Texture.h"

namespace kb {

enum class UiFill : std::uint8_t { Picture, Glyph, Solid };

struct UiPicture {
  enum class Kind { None, Glyphs, Asset, RunTime } kind = Kind::None;
  const std::string* asset = nullptr;  // Asset: the picture's name, owned by its widget
  std::shared_ptr<Texture> runTime;    // RunTime

  bool operator==(const UiPicture& o) const {
    return kind == o.kind && (kind != Kind::Asset || *asset == *o.asset) && runTime == o.runTime;
  }
};

struct UiVertex {
  float x, y;  // canvas units
  float u, v;
  std::uint32_t color;  // RGBA bytes
  float fill;           // a UiFill
};

struct UiBatch {
  UiPicture picture;
  Matrix4 toClip;  // canvas units to clip space
  bool inWorld = false;  // a world canvas: depth tested against the room
  std::uint32_t firstIndex = 0, indexCount = 0;
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiBatch> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace kb
