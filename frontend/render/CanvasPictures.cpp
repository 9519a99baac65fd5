/*
 * Keeps one offscreen picture per picture name and redraws it only when its canvas would look
 * different. Update paints each enabled world-space canvas into the shared mesh_, compares that
 * with the mesh last drawn, and calls Draw on a difference. The picture's texture is then put
 * under its name in the texture library, and pictures that no canvas claimed in this update are
 * dropped.
 */
#include "frontend/render/CanvasPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasTexture.h"
#include "engine/ui/RectTransform.h"

namespace kb {

namespace {

constexpr Color kScreenOff{0, 0, 0, 1};
constexpr int kMaxSide = 4096;

// Copies the names, one per batch and empty for other kinds, because a batch only points at its
// name and the last drawn mesh outlives the frame it was painted in.
std::vector<std::string> AssetNames(const UiMesh& mesh) {
  std::vector<std::string> names;
  for (const UiBatch& batch : mesh.batches)
    names.push_back(batch.picture.kind == UiPicture::Kind::Asset && batch.picture.asset ? *batch.picture.asset : "");
  return names;
}

// The empty case is settled before memcmp, which must not be given the null pointers an empty
// vector may hold.
bool SameVertices(const UiMesh& a, const UiMesh& b) {
  return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
         (a.vertices.empty() ||
          std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UiVertex)) == 0);
}

// Assets are compared by name, not by the pointers in the batches.
bool SameBatches(const UiMesh& a, const std::vector<std::string>& aAssets, const UiMesh& b,
                 const std::vector<std::string>& bAssets) {
  if (a.batches.size() != b.batches.size() || aAssets != bAssets) return false;
  for (std::size_t i = 0; i < a.batches.size(); ++i) {
    const UiBatch &x = a.batches[i], &y = b.batches[i];
    if (x.picture.kind != y.picture.kind || x.picture.runTime != y.picture.runTime || x.firstIndex != y.firstIndex ||
        x.indexCount != y.indexCount || std::memcmp(x.toClip.m, y.toClip.m, sizeof x.toClip.m) != 0)
      return false;
  }
  return true;
}

// Rounds to whole pixels within 1 to kMaxSide: 0.3 becomes 1 and 5000 becomes 4096.
int Side(float pixels) { return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxSide); }

}  // namespace

void CanvasPictures::Update(const std::vector<Canvas*>& canvases, bool caretVisible) {
  redrawn_ = 0;
  for (auto& [name, picture] : pictures_) picture.used = false;
  for (const Canvas* canvas : canvases) {
    const auto* surface = canvas->Owner()->GetComponent<CanvasTexture>();
    if (!surface || !surface->Enabled() || canvas->renderMode != RenderMode::WorldSpace) continue;
    const auto* rect = canvas->Owner()->GetComponent<RectTransform>();
    const Vector2 size = rect ? rect->sizeDelta : Vector2{1, 1};
    mesh_.Clear();
    painter_.Paint(*canvas, PixelsToClip(size), caretVisible, mesh_);
    Picture& picture = pictures_[surface->PictureName()];
    picture.used = true;
    const int width = Side(surface->resolution.x), height = Side(surface->resolution.y);
    const std::vector<std::string> assets = AssetNames(mesh_);
    const bool resized = width != picture.frame.Width() || height != picture.frame.Height();
    if (resized || !SameVertices(mesh_, picture.drawn) || !SameBatches(mesh_, assets, picture.drawn, picture.assets)) {
      Draw(picture, mesh_, width, height);
      picture.assets = assets;
      // Only after Draw has read mesh_: the picture keeps the new geometry, and mesh_ takes the
      // old, which is cleared before the next canvas is painted.
      std::swap(picture.drawn, mesh_);
    }
    textures_.SetNamed(surface->PictureName(), picture.frame.ColorTexture());
  }
  // The name is set to 0 before the entry goes, so the library does not keep the texture of a
  // destroyed frame.
  std::erase_if(pictures_, [this](auto& entry) {
    if (!entry.second.used) textures_.SetNamed(entry.first, 0);
    return !entry.second.used;
  });
}

void CanvasPictures::Draw(Picture& picture, UiMesh& mesh, int width, int height) {
  picture.frame.Resize(width, height);
  picture.frame.Bind();
  glClearColor(kScreenOff.r, kScreenOff.g, kScreenOff.b, kScreenOff.a);
  glClear(GL_COLOR_BUFFER_BIT);
  ui_.Draw(mesh);
  ++redrawn_;
}

}  // namespace kb
