/*
 * Draws an object tree into a square texture on the CPU and cuts such a texture into tiles.
 * Collect walks the tree and turns meshes into coloured triangles in view space;
 * DrawComputerPicture measures them, fits them to the square and passes each, shaded, to the
 * Rasterizer. There the depth buffer settles what is in front, so triangles may arrive in any
 * order. The projection is parallel: depth never changes a point's place on screen.
 */
#include "computer/MoviebenchPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace kb {

namespace {

struct Triangle {
  std::array<Vector3, 3> corners;  // in view space: x right, y up, z away from the eye
  Color color;
};

// Red goes in the lowest byte and alpha is always 255. Values are clamped first, as added emission
// can push a channel above 1, and then rounded: 0.5 becomes 128.
std::uint32_t Pack(Color c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | 0xffu << 24;
}

// A primitive's bounding box as twelve triangles, in the object's local space.
std::vector<Vector3> BoxTriangles(const MeshFilter& mesh) {
  const Vector3 h = mesh.size * 0.5f, o = mesh.offset;
  // Bits 0, 1 and 2 of the index pick the positive side in x, y and z, so corner 5 is +x, -y, +z.
  // The face table below relies on this numbering.
  auto corner = [&](int i) {
    return Vector3{o.x + ((i & 1) ? h.x : -h.x), o.y + ((i & 2) ? h.y : -h.y), o.z + ((i & 4) ? h.z : -h.z)};
  };
  static constexpr std::array<int, 36> kFaces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                                 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  std::vector<Vector3> out;
  out.reserve(kFaces.size());
  for (int i : kFaces) out.push_back(corner(i));
  return out;
}

std::vector<Vector3> MeshTriangles(const MeshFilter& mesh) {
  if (!mesh.custom) return BoxTriangles(mesh);
  std::vector<Vector3> out;
  out.reserve(mesh.custom->triangles.size());
  for (int index : mesh.custom->triangles)
    if (index >= 0 && static_cast<std::size_t>(index) < mesh.custom->vertices.size())
      out.push_back(mesh.custom->vertices[static_cast<std::size_t>(index)]);
  // Keeps whole triangles only: 8 corners would be cut to 6.
  out.resize(out.size() / 3 * 3);
  return out;
}

void Collect(const GameObject& object, const GameObject& root, Quaternion view, std::vector<Triangle>& out) {
  // Returning before the recursion hides the whole subtree, whereas an object that fails the mesh
  // test below only loses its own triangles and its children are still visited.
  if (!object.ActiveSelf()) return;
  const auto* mesh = object.GetComponent<MeshFilter>();
  const auto* renderer = object.GetComponent<MeshRenderer>();
  if (mesh && renderer && renderer->Enabled() && mesh->primitive != PrimitiveMesh::None && !renderer->materials.empty() &&
      !renderer->materials.front().transparent) {
    // The first material colours the whole mesh; further ones are not looked at.
    const Material& material = renderer->materials.front();
    const Color e = material.emission ? material.emissionColor : Color::Black();
    const Color color{material.color.r + e.r, material.color.g + e.g, material.color.b + e.b, 1};
    const std::vector<Vector3> local = MeshTriangles(*mesh);
    for (std::size_t i = 0; i + 2 < local.size(); i += 3) {
      Triangle triangle{{}, color};
      // Each corner goes from the object's space to the world, then into the root's space, which
      // cancels the root's own placement, and is then turned by the view.
      for (std::size_t k = 0; k < 3; ++k)
        triangle.corners[k] = view * root.InverseTransformPoint(object.TransformPoint(local[i + k]));
      out.push_back(triangle);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), root, view, out);
}

// Light from above the viewer's left shoulder; faces turned away still get the ambient part.
Color Shade(const Triangle& t) {
  const Vector3 normal = Cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]).Normalized();
  const Vector3 light = Vector3{-0.45f, 0.7f, -0.55f}.Normalized();
  // The absolute value lights both sides of a face alike, so the corner order of a triangle does
  // not matter. The factor runs from 0.38 for a face edge-on to the light up to 1 for one square
  // to it.
  const float lit = 0.38f + 0.62f * std::fabs(Dot(normal, light));
  return {t.color.r * lit, t.color.g * lit, t.color.b * lit, 1};
}

class Rasterizer {
 public:
  explicit Rasterizer(int size) : picture_(std::make_shared<Texture>(size, size)), depth_(picture_->pixels.size(),
                                                                                          std::numeric_limits<float>::max()) {
    for (int y = 0; y < size; ++y) {  // a backdrop that darkens towards the top
      const float t = static_cast<float>(y) / static_cast<float>(size);
      const std::uint32_t colour = Pack({0.16f - 0.08f * t, 0.18f - 0.08f * t, 0.23f - 0.09f * t, 1});
      std::fill_n(picture_->pixels.begin() + static_cast<std::ptrdiff_t>(y) * size, size, colour);
    }
  }

  void Fill(const std::array<Vector3, 3>& p, std::uint32_t colour) {
    const int size = picture_->width;
    // Twice the signed area. Its sign depends on the corner order and cancels in the weights
    // below; near zero the triangle is a sliver and the division would blow up.
    const float area = Edge(p[0], p[1], p[2]);
    if (std::fabs(area) < 1e-6f) return;
    // The bounds are clipped to the picture, so a triangle wholly outside gives an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Vector3 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0};
        // Weights of the three corners at the pixel's centre; a negative one means the pixel is
        // outside. For corners (0,0), (4,0), (0,4) the area term is 16, and pixel (1,1), sampled
        // at (1.5,1.5), gets 0.25, 0.375 and 0.375.
        const float w0 = Edge(p[1], p[2], at) / area, w1 = Edge(p[2], p[0], at) / area, w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
        const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
        // On equal depth the triangle drawn first stays.
        if (z >= depth_[index]) continue;
        depth_[index] = z;
        picture_->pixels[index] = colour;
      }
  }

  std::shared_ptr<Texture> Picture() { return picture_; }

 private:
  static float Edge(Vector3 a, Vector3 b, Vector3 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

  // Must be declared before depth_, whose initializer reads the size of this texture.
  std::shared_ptr<Texture> picture_;
  std::vector<float> depth_;
};

}  // namespace

std::shared_ptr<Texture> DrawComputerPicture(const GameObject& root, Vector3 eulerDegrees, int size) {
  if (size < 1) return nullptr;
  std::vector<Triangle> triangles;
  Collect(root, root, Quaternion::Euler(eulerDegrees), triangles);
  Rasterizer raster(size);
  // Without triangles the bounds below would keep their extreme start values, so the bare backdrop
  // is returned.
  if (triangles.empty()) return raster.Picture();

  Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0};
  Vector3 high = low * -1.0f;
  for (const Triangle& t : triangles)
    for (const Vector3& c : t.corners) {
      low = {std::min(low.x, c.x), std::min(low.y, c.y), 0};
      high = {std::max(high.x, c.x), std::max(high.y, c.y), 0};
    }
  // The small minimum prevents a division by zero when all corners fall on one point.
  const float span = std::max({high.x - low.x, high.y - low.y, 1e-4f});
  // One scale for both axes keeps the proportions, and the longer side takes 86 percent of the
  // picture. At size 384 and span 2 that is about 165 pixels per unit, with some 27 pixels free at
  // either end.
  const float scale = static_cast<float>(size) * 0.86f / span;
  const Vector3 middle = (low + high) * 0.5f;
  const float half = static_cast<float>(size) * 0.5f;
  for (const Triangle& t : triangles) {
    std::array<Vector3, 3> onScreen;
    for (std::size_t k = 0; k < 3; ++k)
      onScreen[k] = {half + (t.corners[k].x - middle.x) * scale, half + (t.corners[k].y - middle.y) * scale, t.corners[k].z};
    raster.Fill(onScreen, Pack(Shade(t)));
  }
  return raster.Picture();
}

std::vector<std::shared_ptr<Texture>> CutIntoTiles(const Texture& picture, int columns) {
  std::vector<std::shared_ptr<Texture>> tiles;
  if (columns < 1 || picture.width < columns || picture.height < columns) return tiles;
  // Whole division: pixels left over at the right and bottom edges belong to no tile.
  const int w = picture.width / columns, h = picture.height / columns;
  tiles.reserve(static_cast<std::size_t>(columns * columns));
  for (int row = 0; row < columns; ++row)
    for (int column = 0; column < columns; ++column) {
      auto tile = std::make_shared<Texture>(w, h);
      // With a height of 384 and 16-pixel tiles, row 0 copies picture rows 368 to 383 and row 23
      // copies rows 0 to 15.
      const int top = picture.height - row * h;  // rows are stored from the bottom
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) tile->SetPixel(x, y, picture.GetPixel(column * w + x, top - h + y));
      tiles.push_back(std::move(tile));
    }
  return tiles;
}

}  // namespace kb
