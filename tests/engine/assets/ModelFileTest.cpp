// Part models: a shipped file reads into meshes and materials the way the game draws them,
// broken files are refused with a reason, and a template naming a missing model still
// builds and draws its primitive.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ModelFile.h"
#include "engine/assets/ModelLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace kb::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an error; ReadModel then has to refuse
// it.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kShipped = fs::path(KB_ASSETS_DIR) / "models" / "KoraQ3Eco.glb";

TEST(ModelFileTest, AShippedModelReadsAsTheGameDrawsIt) {
  std::string error;
  // On failure the result is empty and error holds the reason, which the assertion below prints.
  const auto model = ReadModel(Bytes(kShipped), error);
  ASSERT_TRUE(model) << error;
  const auto lid = model->meshes.find("Lid");
  ASSERT_NE(lid, model->meshes.end());
  const MeshArrays& mesh = *lid->second.arrays;
  ASSERT_FALSE(mesh.triangles.empty());
  // One texture coordinate for each vertex, so the same index serves both arrays.
  EXPECT_EQ(mesh.uvs.size(), mesh.vertices.size());
  EXPECT_EQ(lid->second.material.metallic, 1.0f);
  EXPECT_NEAR(lid->second.material.smoothness, 0.8f, 1e-4f);
  EXPECT_EQ(lid->second.material.texture, "BrushedMetal");
  EXPECT_EQ(lid->second.material.normalTexture, "BrushedMetalNormal");
  // Turned back into this world, every triangle faces the way its corners' normals point.
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
    // The cross product of two edges points to the side the triangle faces. With the corners in
    // the opposite order it would point the other way, and the dot product below would turn
    // negative.
    const Vector3 facing = Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    // Summing the three normals lets a single corner lean away on a rounded edge, as long as they
    // agree overall.
    EXPECT_GT(Dot(facing, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0.0f) << "triangle " << t / 3;
  }
}

// Every mesh a shipped template names is in its model, so no part is drawn as its stand-in.
TEST(ModelFileTest, EveryModelMeshAShippedTemplateNamesIsThere) {
  // The check at the end is for a line that must be absent, so messages from earlier tests have to
  // go first.
  Log::Clear();
  AssetLibrary library(KB_ASSETS_DIR);
  int named = 0;
  // A std::function, so that the lambda can call itself by name; it walks the whole tree below an
  // object.
  const std::function<void(const GameObject&, const std::string&)> check = [&](const GameObject& object,
                                                                              const std::string& where) {
    // A filter without a model is meant to draw its primitive, so it is neither counted nor
    // checked.
    if (const auto* filter = object.GetComponent<MeshFilter>(); filter && !filter->model.empty()) {
      ++named;
      EXPECT_NE(filter->ModelMesh(), nullptr) << where << "/" << object.name << ": " << filter->model << " " << filter->mesh;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) check(*object.Child(i), where + "/" + object.name);
  };
  for (const std::string& name : library.TemplateNames())
    if (const GameObject* root = library.Template(name)) check(*root, name);
  // Templates that do not load are skipped above. This lower bound keeps the test from passing
  // when little or nothing was walked.
  EXPECT_GT(named, 200);
  EXPECT_FALSE(Log::Contains("drawn as its primitive"));
}

TEST(ModelFileTest, BrokenFilesAreRefusedWithAReason) {
  const std::vector<std::uint8_t> good = Bytes(kShipped);
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  std::vector<std::uint8_t> shortBuffer = good;
  // The start of the file is untouched, so the fault shows only when the stated sizes are compared
  // with the bytes present.
  shortBuffer.resize(good.size() - 64);  // the binary chunk says more than there is
  // From nothing at all, through the four opening letters alone and bytes that are no model, to a
  // good file cut in half or short by 64 bytes.
  const std::vector<std::vector<std::uint8_t>> cases = {
      {}, {'g', 'l', 'T', 'F'}, std::vector<std::uint8_t>(100, 0xff), cut, shortBuffer};
  for (const auto& bytes : cases) {
    // Fresh for each case, so a reason left over from the one before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(ReadModel(bytes, error)) << bytes.size() << " bytes";
    EXPECT_FALSE(error.empty());
  }
}

TEST(ModelFileTest, AMissingModelIsLoggedAndThePrimitiveStays) {
  const fs::path root = fs::temp_directory_path() / "kb-model-test";
  // Clears what an interrupted run may have left, since the folder's name is fixed and copy_file
  // fails if its target exists.
  fs::remove_all(root);
  fs::create_directories(root / "templates");
  fs::create_directories(root / "models");
  fs::copy_file(kShipped, root / "models" / "Chip.glb");
  // Four children: a model that works, a file that is not there, a mesh the file does not have,
  // and a path leading out of the folder.
  std::ofstream(root / "templates" / "Part.json") << R"({"name": "Part", "children": [
    {"name": "Lid", "components": [{"type": "MeshFilter", "model": "models/Chip.glb", "mesh": "Lid"},
                                   {"type": "MeshRenderer", "materials": [{"color": [1, 0, 0, 1]}]}]},
    {"name": "Gone", "components": [{"type": "MeshFilter", "model": "models/Gone.glb", "mesh": "Lid"},
                                    {"type": "MeshRenderer"}]},
    {"name": "Odd", "components": [{"type": "MeshFilter", "model": "models/Chip.glb", "mesh": "Nothing"},
                                   {"type": "MeshRenderer"}]},
    {"name": "Out", "components": [{"type": "MeshFilter", "model": "../outside.glb"}, {"type": "MeshRenderer"}]}]})";
  Log::Clear();
  AssetLibrary library(root);
  const GameObject* part = library.Template("Part");
  // Three of the four children have no usable model, and still the template must load.
  ASSERT_NE(part, nullptr);

  const GameObject* lid = part->FindPath("Lid");
  EXPECT_NE(lid->GetComponent<MeshFilter>()->ModelMesh(), nullptr);
  // The template's material sets only the colour, so the rest is filled in from the model. Green
  // is 0 because the template's red wins.
  const Material& taken = lid->GetComponent<MeshRenderer>()->materials.front();
  EXPECT_EQ(taken.metallic, 1.0f);                 // the model's
  EXPECT_EQ(taken.texture, "BrushedMetal");         // the model's
  EXPECT_EQ(taken.color.g, 0.0f);                   // the template's

  for (const char* path : {"Gone", "Odd", "Out"}) {
    const GameObject* object = part->FindPath(path);
    EXPECT_EQ(object->GetComponent<MeshFilter>()->ModelMesh(), nullptr) << path;
    // None of the three names a primitive, so Box is what the filter has by default.
    EXPECT_EQ(object->GetComponent<MeshFilter>()->primitive, PrimitiveMesh::Box) << path;
  }
  EXPECT_TRUE(Log::Contains("Model models/Gone.glb not found"));
  EXPECT_TRUE(Log::Contains("Model models/Chip.glb has no mesh \"Nothing\""));
  EXPECT_TRUE(Log::Contains("Model \"../outside.glb\" is not a .glb file under the content folder"));
  // The messages above are logged below the level of an error, because the template can still be
  // used.
  EXPECT_EQ(Log::ErrorCount(), 0u);
  fs::remove_all(root);
}

}  // namespace
}  // namespace kb::test
