#pragma once
// The shape an object draws: one of the primitive meshes, sized in local units, or a mesh of
// a part model ("models/NAME.glb", drawn at its own size, read the first time it is drawn;
// the primitive stands in while the model is missing). Meshes built at run time (tubes,
// stickers) replace both with their own arrays.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace kb {

enum class PrimitiveMesh { None, Box, RoundedBox, Cylinder, Tube, Plane, Sphere };

inline std::span<const std::string_view> EnumNames(PrimitiveMesh) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "None", "Box", "RoundedBox", "Cylinder", "Tube", "Plane", "Sphere"};
  return kNames;
}

// A mesh in the object's local space: one normal (and, if any, one texture coordinate) per
// vertex, and three vertex indices per triangle.
struct MeshArrays {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<int> triangles;
  std::vector<Vector2> uvs;  // empty, or one per vertex
  Vector3 low, high;          // the box around the vertices, once FitBox has run
  bool fitted = false;

  void FitBox();
};

class MeshFilter final : public Component {
  KB_COMPONENT(MeshFilter)
 public:
  PrimitiveMesh primitive = PrimitiveMesh::Box;
  Vector3 size = Vector3::One();
  Vector3 offset;
  float roundness = 0.1f;   // RoundedBox: corner radius as a share of the smallest side
  float innerRadius = 0.5f; // Tube: inner radius as a share of the outer one
  // Where the mesh's texture coordinates (0 to 1) land in its picture: a painted part's
  // pieces each point into their colour region of the part's palette.
  Vector2 uvOffset;
  Vector2 uvScale{1, 1};
  // Drawn instead of the primitive when set; a new mesh is a new object, never edited.
  std::shared_ptr<const MeshArrays> custom;
  std::string model;  // "models/NAME.glb"; empty: the primitive
  std::string mesh;   // the mesh (or node) of the model, by name

  // The model's mesh; null while there is no model or it cannot be read.
  std::shared_ptr<const MeshArrays> ModelMesh() const;

  void Fields(FieldVisitor& v) override {
    v.Field("model", model);
    v.Field("mesh", mesh);
    v.Field("primitive", primitive);
    v.Field("size", size);
    v.Field("offset", offset);
    v.Field("roundness", roundness);
    v.Field("innerRadius", innerRadius);
    v.Field("uvOffset", uvOffset);
    v.Field("uvScale", uvScale);
  }

 private:
  // What ModelMesh() last found, and for which names, so a frame asks the library once.
  mutable std::string foundModel_, foundMesh_;
  mutable std::shared_ptr<const MeshArrays> found_;
};

}  // namespace kb
