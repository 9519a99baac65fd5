#pragma once
// A part model: a glTF 2.0 binary file (.glb) read into the meshes it names, each with the
// material of its first primitive. glTF is right-handed with +Z towards the viewer; this
// world is left-handed with +Z away, so Z is mirrored and the triangles' order turned on
// reading. Texture coordinates count rows from the bottom, as the window's pictures do.
// Pictures are named by their file name without folder or extension ("Circuit" for
// "../textures/Circuit.png") and loaded by the window like any other picture; the file's
// own image data is never read.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace kb {

struct ModelMesh {
  std::shared_ptr<const MeshArrays> arrays;
  Material material;
};

struct ModelFile {
  std::map<std::string, ModelMesh, std::less<>> meshes;  // by the mesh's name, and its node's
};

// Null with `error` set when the bytes are not a model this game can draw: not glTF
// binary, broken accessors, indices outside the vertices, no triangles.
std::optional<ModelFile> ReadModel(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace kb
