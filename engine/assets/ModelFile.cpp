/*
 * Turns the bytes of a binary glTF file into named meshes, each with one material. ReadModel lets
 * tinygltf parse the container with picture decoding and file access stubbed out, then
 * AddPrimitive appends the primitives of a mesh to one set of arrays, fetching their data through
 * AccessorReader, which checks an accessor's whole range before copying from it. The first failure
 * ends the read, and its text travels back through the one error string the helpers share.
 */
#include "engine/assets/ModelFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

namespace kb {

namespace {

constexpr int kTriangles = 4;  // glTF primitive mode

// The file's own pictures are named, never decoded, and nothing outside it is opened.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // Reports success because tinygltf fails the whole load when an image loader returns false.
  return true;
}
// Every path is reported as absent, so the lookup of an outside buffer or picture ends before a
// read is tried.
bool NoFile(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
bool NoRead(std::vector<unsigned char>*, std::string* error, const std::string&, void*) {
  if (error) *error = "models read no other files";
  return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// One accessor's elements as floats (or indices), every read checked against its buffer.
class AccessorReader {
 public:
  // Keeps references only, so the model and the error string must outlive the reader.
  AccessorReader(const tinygltf::Model& model, std::string& error) : model_(model), error_(error) {}

  // `components` per element (3 for a VEC3); empty with an error when the accessor cannot be read.
  std::optional<std::vector<float>> Floats(int index, int components) {
    // The range is worked out for 4-byte floats before the component type is known to be float;
    // nothing is copied until both checks have passed.
    const Bytes b = Locate(index, components, tinygltf::GetComponentSizeInBytes(TINYGLTF_COMPONENT_TYPE_FLOAT));
    if (!b.data) return std::nullopt;
    if (model_.accessors[static_cast<std::size_t>(index)].componentType != TINYGLTF_COMPONENT_TYPE_FLOAT)
      return Fail("accessor " + std::to_string(index) + " is not of floats");
    // The result is tightly packed even when the source is interleaved: with 3 components and a
    // stride of 32, element 2 is copied from byte 64 to out[6].
    std::vector<float> out(b.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < b.count; ++i)
      std::memcpy(out.data() + i * static_cast<std::size_t>(components), b.data + i * b.stride,
                  sizeof(float) * static_cast<std::size_t>(components));
    // Infinities are refused along with NaN, so the vertex arrays are built from finite numbers.
    for (float f : out)
      if (!std::isfinite(f)) return Fail("accessor " + std::to_string(index) + " holds a value that is not a number");
    return out;
  }

  // Widens 8, 16 or 32 bit indices to 32 bits. A primitive without indices arrives here as -1 and
  // is refused, so unindexed triangles do not load.
  std::optional<std::vector<std::uint32_t>> Indices(int index) {
    // Checked here as well as in Locate, because the component type has to be read first to know
    // the element size Locate needs.
    if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size())
      return Fail("no accessor " + std::to_string(index));
    const int type = model_.accessors[static_cast<std::size_t>(index)].componentType;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(type));
    if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
      return Fail("accessor " + std::to_string(index) + " is not of indices");
    const Bytes b = Locate(index, 1, size);
    if (!b.data) return std::nullopt;
    std::vector<std::uint32_t> out(b.count);
    for (std::size_t i = 0; i < b.count; ++i) {
      const unsigned char* at = b.data + i * b.stride;
      // Two-byte indices are joined low byte first, as glTF stores them: 0x2C followed by 0x01
      // gives 300.
      if (size == 1) out[i] = at[0];
      else if (size == 2) out[i] = static_cast<std::uint32_t>(at[0] | at[1] << 8);
      else std::memcpy(&out[i], at, 4);
    }
    return out;
  }

 private:
  // A view into one of the model's buffers, not a copy. Null data means the lookup failed and the
  // error is already set.
  struct Bytes {
    const unsigned char* data = nullptr;
    std::size_t count = 0, stride = 0;
  };

  // Follows accessor to buffer view to buffer, checking each index on the way, and returns a range
  // whose every element lies inside both the view and the buffer.
  Bytes Locate(int index, int components, int componentSize) {
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) return FailBytes("no " + name);
    const tinygltf::Accessor& a = model_.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) return FailBytes(name + " is sparse");
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
      return FailBytes(name + " has the wrong element type");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model_.bufferViews.size())
      return FailBytes(name + " has no buffer view");
    const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size())
      return FailBytes(name + " has no buffer");
    const std::vector<unsigned char>& buffer = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t element = static_cast<std::size_t>(components) * static_cast<std::size_t>(componentSize);
    // A byteStride of 0 means the elements follow each other without gaps.
    const std::size_t stride = view.byteStride > 0 ? view.byteStride : element;
    // The length is compared with what is left after the offset rather than added to it, since a
    // sum of large values from the file could wrap round and pass.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset ||
        a.byteOffset > view.byteLength)
      return FailBytes(name + " reaches beyond its buffer");
    const std::size_t room = view.byteLength - a.byteOffset;
    // The last element needs only its own bytes, not a full stride. With 100 bytes of room,
    // elements of 12 and a stride of 32, (100 - 12) / 32 = 2, so 3 elements fit and a fourth is
    // refused. Zero is tested first because count - 1 would wrap.
    if (a.count == 0 || stride < element || room < element || (a.count - 1) > (room - element) / stride)
      return FailBytes(name + " reaches beyond its buffer");
    const std::size_t start = view.byteOffset + a.byteOffset;
    return {buffer.data() + start, a.count, stride};
  }

  Bytes FailBytes(const std::string& why) {
    error_ = why;
    return {};
  }
  std::nullopt_t Fail(const std::string& why) {
    error_ = why;
    return std::nullopt;
  }

  const tinygltf::Model& model_;
  std::string& error_;
};

// The uri is preferred, with the image's own name as the fallback. Only the last extension is
// dropped, so "a/Wall.n.png" gives "Wall.n". A missing texture or image gives an empty name, not
// an error.
std::string PictureName(const tinygltf::Model& model, int textureIndex) {
  if (textureIndex < 0 || static_cast<std::size_t>(textureIndex) >= model.textures.size()) return {};
  const int source = model.textures[static_cast<std::size_t>(textureIndex)].source;
  if (source < 0 || static_cast<std::size_t>(source) >= model.images.size()) return {};
  const tinygltf::Image& image = model.images[static_cast<std::size_t>(source)];
  const std::string& named = image.uri.empty() ? image.name : image.uri;
  return std::filesystem::path(named).stem().string();
}

float Unit(double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); }

Material MaterialOf(const tinygltf::Model& model, int index) {
  Material m;
  m.smoothness = 0;  // glTF's defaults: fully rough, fully metal
  m.metallic = 1;
  // A primitive without a material has index -1 and keeps the defaults set above.
  if (index < 0 || static_cast<std::size_t>(index) >= model.materials.size()) return m;
  const tinygltf::Material& source = model.materials[static_cast<std::size_t>(index)];
  const tinygltf::PbrMetallicRoughness& pbr = source.pbrMetallicRoughness;
  const auto& c = pbr.baseColorFactor;
  if (c.size() == 4) m.color = {Unit(c[0]), Unit(c[1]), Unit(c[2]), Unit(c[3])};
  m.texture = PictureName(model, pbr.baseColorTexture.index);
  m.metallic = Unit(pbr.metallicFactor);
  // Smoothness is the complement of roughness: 0.25 rough becomes 0.75 smooth.
  m.smoothness = 1 - Unit(pbr.roughnessFactor);
  m.normalTexture = PictureName(model, source.normalTexture.index);
  // Only BLEND counts as transparent; a MASK material is treated as opaque.
  m.transparent = source.alphaMode == "BLEND";
  const auto& e = source.emissiveFactor;
  // A black emissive factor leaves emission off. Channels above 1 are clamped, so the colour
  // carries no extra brightness.
  if (e.size() == 3 && (e[0] > 0 || e[1] > 0 || e[2] > 0)) {
    m.emission = true;
    m.emissionColor = {Unit(e[0]), Unit(e[1]), Unit(e[2]), 1};
  }
  return m;
}

// Appends one triangle primitive to the arrays; false with `error` set when it is broken.
bool AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, MeshArrays& out,
                  std::string& error) {
  if (primitive.mode != kTriangles) {
    error = "a primitive is not made of triangles";
    return false;
  }
  AccessorReader reader(model, error);
  // A missing attribute becomes -1, which Locate refuses as an unknown accessor; that is how a
  // primitive without positions fails.
  const auto attribute = [&](const char* name) {
    const auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? -1 : it->second;
  };
  const auto positions = reader.Floats(attribute("POSITION"), 3);
  if (!positions) return false;
  const std::size_t count = positions->size() / 3;
  const auto normals = reader.Floats(attribute("NORMAL"), 3);
  if (!normals || normals->size() != positions->size()) {
    error = "a primitive's normals are missing or do not match its positions";
    return false;
  }
  std::optional<std::vector<float>> uvs;
  // Texture coordinates may be absent, but if the primitive names them they must be readable and
  // match the vertex count. The size is looked at only once the read has succeeded.
  if (attribute("TEXCOORD_0") >= 0 && (!(uvs = reader.Floats(attribute("TEXCOORD_0"), 2)) || uvs->size() != count * 2)) {
    error = "a primitive's texture coordinates do not match its positions";
    return false;
  }
  const auto indices = reader.Indices(primitive.indices);
  if (!indices) return false;
  // Checked against this primitive's own vertex count, so no triangle can point past the vertices
  // or into those of another primitive.
  if (indices->size() % 3 != 0 || std::any_of(indices->begin(), indices->end(), [&](std::uint32_t i) { return i >= count; })) {
    error = "a primitive's indices do not make triangles of its vertices";
    return false;
  }
  // Taken before any vertex is added. Indices count from 0 within each primitive, so after a first
  // primitive of 24 vertices, index 5 of the second becomes 29. The limit below keeps these sums
  // within int.
  const std::size_t base = out.vertices.size();
  if (base + count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "a mesh has too many vertices";
    return false;
  }
  // Adds one entry to all three arrays per vertex so that they stay the same length, with a zero
  // coordinate where the primitive has none. Z is negated in positions and normals alike, and V is
  // flipped: 0.25 becomes 0.75.
  for (std::size_t i = 0; i < count; ++i) {
    const float* p = positions->data() + i * 3;
    const float* n = normals->data() + i * 3;
    out.vertices.push_back({p[0], p[1], -p[2]});
    out.normals.push_back(Vector3{n[0], n[1], -n[2]}.Normalized());
    out.uvs.push_back(uvs ? Vector2{(*uvs)[i * 2], 1 - (*uvs)[i * 2 + 1]} : Vector2{});
  }
  // Mirroring Z reverses the winding, so the last two corners are swapped to restore it: 7, 8, 9
  // is stored as 7, 9, 8.
  for (std::size_t t = 0; t < indices->size(); t += 3)
    for (std::size_t corner : {0, 2, 1}) out.triangles.push_back(static_cast<int>(base + (*indices)[t + corner]));
  return true;
}

}  // namespace

std::optional<ModelFile> ReadModel(std::span<const std::uint8_t> bytes, std::string& error) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(SkipImage, nullptr);
  loader.SetFsCallbacks({NoFile, SamePath, NoRead, NoWrite, nullptr});
  tinygltf::Model model;
  std::string warning;
  // The size is tested before the cast below, which would otherwise cut it down to 32 bits.
  if (bytes.size() > std::numeric_limits<unsigned int>::max() ||
      !loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned int>(bytes.size()), "",
                                   tinygltf::REQUIRE_VERSION)) {
    if (error.empty()) error = "not a glTF binary file";
    return std::nullopt;
  }
  ModelFile file;
  for (const tinygltf::Mesh& mesh : model.meshes) {
    if (mesh.primitives.empty()) continue;
    auto arrays = std::make_shared<MeshArrays>();
    for (const tinygltf::Primitive& primitive : mesh.primitives)
      if (!AddPrimitive(model, primitive, *arrays, error)) {
        error = "mesh " + mesh.name + ": " + error;
        return std::nullopt;
      }
    // Runs once the last primitive is in and before the arrays move into the map, where they are
    // const.
    arrays->FitBox();
    // A later mesh of the same name replaces an earlier one.
    file.meshes[mesh.name] = {std::move(arrays), MaterialOf(model, mesh.primitives.front().material)};
  }
  if (file.meshes.empty()) {
    error = "it holds no mesh";
    return std::nullopt;
  }
  // A node names its mesh too, unless a mesh already has that name.
  for (const tinygltf::Node& node : model.nodes)
    if (node.mesh >= 0 && static_cast<std::size_t>(node.mesh) < model.meshes.size() && !node.name.empty()) {
      // The lookup can miss, because meshes without primitives were skipped above. A node's entry
      // copies the shared pointer, so both names use the same arrays.
      const auto found = file.meshes.find(model.meshes[static_cast<std::size_t>(node.mesh)].name);
      if (found != file.meshes.end()) file.meshes.try_emplace(node.name, found->second);
    }
  return file;
}

}  // namespace kb
