#include "frontend/render/SceneRenderer.h"

#include "frontend/render/ItemBounds.h"
#include "frontend/render/LightReach.h"
#include "frontend/render/MeshCells.h"
#include "frontend/render/SceneShaders.h"
#include "frontend/render/ShadowMaps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace kb {

namespace {

// From above, a little from the side and behind the usual view.
const LightData kDefaultSun{LightType::Directional, {}, Vector3{0.35f, -1.0f, 0.55f}.Normalized(),
                            Color{0.75f, 0.73f, 0.7f, 1}, 0, 0, false};

// Texture units of the full path.
constexpr GLint kBaseUnit = 0, kNormalUnit = 1, kEnvironmentUnit = 2, kShadowUnit = 3;

float ToLinear(float c) { return c * (c * (c * 0.305306011f + 0.682171111f) + 0.012522878f); }

Instance InstanceOf(const DrawItem& item) {
  const Material& m = *item.material;
  const Color emission = m.emission ? m.emissionColor : Color::Black();
  return {item.model, m.color, emission, {m.metallic, m.smoothness, m.normalTexture.empty() ? 0.0f : 1.0f, 0}};
}

float DistanceSquared(const DrawItem& item, const CameraView& camera) {
  const Vector3 centre{item.model.At(0, 3), item.model.At(1, 3), item.model.At(2, 3)};
  return (centre - camera.position).SqrLength();
}

// The squared distance to the farthest corner of the item's box.
float FarthestReach(const DrawItem& item, const CameraView& camera) {
  Box box;
  GrowByItem(box, item);
  float farthest = 0;
  for (int i = 0; i < 8; ++i) farthest = std::max(farthest, (box.Corner(i) - camera.position).SqrLength());
  return farthest;
}

// Rougher surfaces than this take the room's light all round for what they mirror.
constexpr float kMatteSmoothness = 0.4f;
bool MirrorsTheRoom(const SceneLighting& lighting, const Material& m) {
  return !lighting.simple && lighting.environment && (m.smoothness > kMatteSmoothness || m.metallic > 0);
}

bool SameMeshAndPictures(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.material->texture == b.material->texture &&
         a.material->normalTexture == b.material->normalTexture;
}

using LightMask = SceneRenderer::LightMask;

// The lights that reach a box of the item's mesh (its own space) placed in the world.
LightMask Reaching(const std::vector<SceneRenderer::ShaderLight>& lights, const DrawItem& item, const Box& own) {
  Box box;
  GrowByItem(box, item, own, Matrix4());
  LightMask mask = 0;
  for (std::size_t i = 0; i < lights.size(); ++i)
    if (Reaches(*lights[i].light, box)) mask |= LightMask{1} << i;
  return mask;
}

// The lights that reach the item's mesh; all of them when its box is not known.
LightMask Reaching(const std::vector<SceneRenderer::ShaderLight>& lights, const DrawItem& item) {
  if (BoxKnown(item.mesh)) return Reaching(lights, item, MeshBox(item.mesh));
  return lights.size() >= SceneRenderer::kMaxLights ? ~LightMask{0} : (LightMask{1} << lights.size()) - 1;
}

// A stretch of a mesh's indices drawn with the same lights.
struct LitRange {
  std::uint32_t first, count;
  LightMask lights;
};

// A mesh drawn in cells (the library cut it, see MeshCells.h) is drawn cell by cell with the
// lights that reach each; the cells out of the view are drawn with a neighbour's lights when
// that joins two draws, or not at all. Any other mesh, and a run of several placements, is
// drawn whole with `whole`. Per pixel, each light costs every pixel it is drawn with, so only
// neighbours with the same lights share a draw. Per vertex, a light costs little and a draw and
// a cut edge much: the mesh is drawn whole, uncut, while its lights fit in a shader, else
// neighbours share a draw while theirs do.
std::vector<LitRange> LitRanges(const std::vector<SceneRenderer::ShaderLight>& lights, const InstanceRun& run,
                                const GpuMesh& mesh, LightMask whole, const CameraView& camera, bool perVertex) {
  const DrawItem& item = *run.item;
  if (mesh.cells.empty() || run.count > 1 ||
      (perVertex && std::popcount(whole) <= kMaxSceneLights))
    return {{static_cast<std::uint32_t>(mesh.firstIndex), static_cast<std::uint32_t>(mesh.indexCount), whole}};
  std::vector<LitRange> ranges;
  for (const MeshCell& cell : mesh.cells) {
    const Box own{cell.low, cell.high};
    if (OutsideView(item, own, camera.viewProjection)) continue;
    const LightMask reaching = Reaching(lights, item, own);
    LitRange* last = ranges.empty() ? nullptr : &ranges.back();
    const LightMask joined = last ? last->lights | reaching : reaching;
    if (last && (perVertex ? std::popcount(joined) <= kMaxSceneLights : last->lights == reaching)) {
      last->count = cell.firstIndex + cell.indexCount - last->first;
      last->lights = joined;
    } else {
      ranges.push_back({cell.firstIndex, cell.indexCount, reaching});
    }
  }
  return ranges;
}

}  // namespace

SceneRenderer::SceneRenderer(MeshLibrary& meshes, TextureLibrary& textures, gl::DrawCounter& draws)
    : meshes_(meshes), textures_(textures), draws_(draws) {}

gl::Program& SceneRenderer::ProgramFor(const SceneLighting& lighting, const Material& material,
                                       const PackedLights& lights) {
  SceneShading shading{lighting.simple, !material.texture.empty()};
  shading.lights = lights.count;
  if (!lighting.simple) {
    shading.normalMapped = !material.normalTexture.empty();
    shading.environment = lighting.environment != 0;
    shading.mirrors = MirrorsTheRoom(lighting, material);
    shading.shadowed = lights.shadowed;
  }
  if (lighting.colourEffects) shading.colourEffects = lighting.colourEffects->features;
  return programs_.Get(shading.Bits(), [&] { return std::pair(SceneVertexShader(shading), SceneFragmentShader(shading)); });
}

std::vector<SceneRenderer::ShaderLight> SceneRenderer::InShaderOrder(const RenderList& list,
                                                                    const SceneLighting& lighting) {
  std::vector<ShaderLight> lights;
  if (list.lights.empty()) lights.push_back({&kDefaultSun, -1});
  for (std::size_t i = 0; i < list.lights.size() && i < kMaxLights; ++i)
    lights.push_back({&list.lights[i], lighting.shadows && !lighting.simple ? lighting.shadows->TileOf(i) : -1});
  // The lights with a shadow tile first, in the tiles' order.
  const auto tileOrder = [](const ShaderLight& l) { return l.tile < 0 ? kMaxShadowMaps : l.tile; };
  std::stable_sort(lights.begin(), lights.end(),
                   [&](const ShaderLight& a, const ShaderLight& b) { return tileOrder(a) < tileOrder(b); });
  return lights;
}

GLuint SceneRenderer::TextureOf(const std::string& name) {
  const GLuint picture = name.empty() ? 0 : textures_.ScenePicture(name);
  return picture ? picture : textures_.White();
}

void SceneRenderer::UseWorldDepthAndFacing() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the world is left-handed
}

void SceneRenderer::DrawOpaque(const RenderList& list, const CameraView& camera, const SceneLighting& lighting) {
  // Grouped by mesh and pictures, so each group is one draw, near to far within a group. The
  // groups of a shader go by how far their nearest member reaches, so the room's walls and floor
  // come after what stands before them, and their hidden pixels fail the depth test before they
  // are shaded.
  std::vector<std::pair<float, const DrawItem*>> byKind;
  for (const DrawItem& item : list.items)
    if (!item.material->transparent && list.Shows(item, camera) && !OutsideView(item, camera.viewProjection))
      byKind.emplace_back(FarthestReach(item, camera), &item);
  std::sort(byKind.begin(), byKind.end(), [](const auto& a, const auto& b) {
    const DrawItem &x = *a.second, &y = *b.second;
    if (!(x.mesh == y.mesh)) return x.mesh < y.mesh;
    if (x.material->texture != y.material->texture) return x.material->texture < y.material->texture;
    if (x.material->normalTexture != y.material->normalTexture)
      return x.material->normalTexture < y.material->normalTexture;
    return a.first < b.first;
  });
  struct Group {
    float reach;
    std::size_t begin, end;
  };
  std::vector<Group> groups;
  for (std::size_t i = 0; i < byKind.size(); ++i)
    if (i > 0 && SameMeshAndPictures(*byKind[i - 1].second, *byKind[i].second)) groups.back().end = i + 1;
    else groups.push_back({byKind[i].first, i, i + 1});
  // By shader first, as a change of shader costs more than the pixels it could save.
  const auto shaderOf = [&](const Group& g) {
    const Material& m = *byKind[g.begin].second->material;
    return (m.texture.empty() ? 0 : 1) + (m.normalTexture.empty() ? 0 : 2);
  };
  std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
    return shaderOf(a) != shaderOf(b) ? shaderOf(a) < shaderOf(b) : a.reach < b.reach;
  });
  std::vector<const DrawItem*> items;
  for (const Group& group : groups)
    for (std::size_t i = group.begin; i < group.end; ++i) items.push_back(byKind[i].second);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  Draw(list, camera, lighting, items);
}

void SceneRenderer::DrawTransparent(const RenderList& list, const CameraView& camera,
                                    const SceneLighting& lighting) {
  std::vector<std::pair<float, const DrawItem*>> byDistance;
  for (const DrawItem& item : list.items)
    if (item.material->transparent && list.Shows(item, camera) && !OutsideView(item, camera.viewProjection))
      byDistance.emplace_back(DistanceSquared(item, camera), &item);
  std::stable_sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<const DrawItem*> items;
  for (const auto& [distance, item] : byDistance) items.push_back(item);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  Draw(list, camera, lighting, items);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::Draw(const RenderList& list, const CameraView& camera, const SceneLighting& lighting,
                         const std::vector<const DrawItem*>& items) {
  if (items.empty()) return;
  const std::vector<ShaderLight> lights = InShaderOrder(list, lighting);
  std::vector<LightMask> reach(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) reach[i] = Reaching(lights, *items[i]);
  // A run is lit by the lights that reach any of its meshes, so it takes in no more of them
  // than a shader reads.
  std::size_t next = 0;
  LightMask runLights = reach[0];
  const auto sameRun = [&](const DrawItem& first, const DrawItem& item) {
    const LightMask joined = runLights | reach[++next];
    // Lit per pixel, a mesh drawn in cells is lit cell by cell, one placement at a time; per
    // vertex its placements share a draw as any mesh's do, within a shader's lights.
    const bool same = (lighting.simple || !DrawnInCells(first.mesh)) && SameMeshAndPictures(first, item) &&
                      MirrorsTheRoom(lighting, *first.material) == MirrorsTheRoom(lighting, *item.material) &&
                      std::popcount(joined) <= kMaxSceneLights;
    runLights = same ? joined : reach[next];
    return same;
  };
  const std::vector<InstanceRun>& runs = instances_.Upload(items, InstanceOf, sameRun);
  const gl::Program* current = nullptr;
  LightMask packedFor = 0;
  PackedLights packed;
  for (const InstanceRun& run : runs) {
    if (!run.item->material->texture.empty()) {  // a plain material's shader reads no picture
      glActiveTexture(GL_TEXTURE0 + kBaseUnit);
      glBindTexture(GL_TEXTURE_2D, TextureOf(run.item->material->texture));
    }
    if (!lighting.simple) {
      glActiveTexture(GL_TEXTURE0 + kNormalUnit);
      glBindTexture(GL_TEXTURE_2D, TextureOf(run.item->material->normalTexture));
    }
    LightMask whole = 0;
    for (std::size_t i = run.first; i < run.first + run.count; ++i) whole |= reach[i];
    const GpuMesh& mesh = meshes_.Get(run.item->mesh);
    for (const LitRange& range : LitRanges(lights, run, mesh, whole, camera, lighting.simple)) {
      const bool newLights = !current || range.lights != packedFor;
      if (newLights) packed = Pack(lights, range.lights, lighting);
      packedFor = range.lights;
      gl::Program& program = ProgramFor(lighting, *run.item->material, packed);
      if (&program != current) SetUniforms(program, camera, lighting);
      if (&program != current || newLights) UploadLights(program, packed, lighting.simple);
      current = &program;
      instances_.Draw(mesh, run, draws_, range.first, range.count);
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::SetUniforms(gl::Program& program, const CameraView& camera, const SceneLighting& lighting) {
  program.Use();
  if (lighting.colourEffects) SetColourEffectUniforms(program, *lighting.colourEffects);
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, camera.viewProjection.m);
  glUniform1i(program.Uniform("uTexture"), kBaseUnit);
  if (lighting.simple) return;

  glUniform3f(program.Uniform("uCameraPosition"), camera.position.x, camera.position.y, camera.position.z);
  glUniform1i(program.Uniform("uNormalMap"), kNormalUnit);
  glUniform1i(program.Uniform("uEnvironment"), kEnvironmentUnit);
  glUniform1i(program.Uniform("uShadowMap"), kShadowUnit);
  glActiveTexture(GL_TEXTURE0 + kEnvironmentUnit);
  glBindTexture(GL_TEXTURE_CUBE_MAP, lighting.environment);
  glUniform1f(program.Uniform("uEnvironmentLods"), lighting.environment ? lighting.environmentLods : 0.0f);
  const Vector3 c = lighting.environmentCentre, low = lighting.roomLow, high = lighting.roomHigh;
  glUniform3f(program.Uniform("uEnvironmentCentre"), c.x, c.y, c.z);
  glUniform3f(program.Uniform("uRoomLow"), low.x, low.y, low.z);
  glUniform3f(program.Uniform("uRoomHigh"), high.x, high.y, high.z);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, lighting.shadows ? lighting.shadows->Texture() : 0);
  if (lighting.shadows) {
    float texel = 0;
    for (const ShadowMaps::Tile& tile : lighting.shadows->Tiles()) texel = std::max(texel, tile.texel);
    glUniform1f(program.Uniform("uShadowTexel"), texel);
  }
}

SceneRenderer::PackedLights SceneRenderer::Pack(const std::vector<ShaderLight>& lights, LightMask reaching,
                                               const SceneLighting& lighting) {
  PackedLights packed;
  for (std::size_t i = 0; i < lights.size() && packed.count < kMaxSceneLights; ++i) {
    if (!(reaching >> i & 1)) continue;
    const LightData& l = *lights[i].light;
    const bool directional = l.type == LightType::Directional;
    const Vector3 p = directional ? l.direction : l.position;
    const float kind = directional ? 0.0f : (l.type == LightType::Point ? 1.0f : 2.0f);
    const float halfCone = l.spotAngle * 0.5f * std::numbers::pi_v<float> / 180.0f;
    float* at[3] = {packed.position + packed.count * 4, packed.color + packed.count * 4, packed.spot + packed.count * 4};
    at[0][0] = p.x, at[0][1] = p.y, at[0][2] = p.z, at[0][3] = kind;
    at[1][0] = ToLinear(l.color.r), at[1][1] = ToLinear(l.color.g), at[1][2] = ToLinear(l.color.b), at[1][3] = l.range;
    at[2][0] = l.direction.x, at[2][1] = l.direction.y, at[2][2] = l.direction.z, at[2][3] = std::cos(halfCone);
    ++packed.count;
    if (lights[i].tile < 0) continue;
    const ShadowMaps::Tile& tile = lighting.shadows->Tiles()[static_cast<std::size_t>(lights[i].tile)];
    std::copy(tile.toMap.m, tile.toMap.m + 16, packed.matrices + packed.shadowed * 16);
    std::copy(tile.rect, tile.rect + 4, packed.rects + packed.shadowed * 4);
    ++packed.shadowed;
  }
  return packed;
}

void SceneRenderer::UploadLights(gl::Program& program, const PackedLights& lights, bool simple) {
  glUniform4fv(program.Uniform("uLightPosition"), lights.count, lights.position);
  glUniform4fv(program.Uniform("uLightColor"), lights.count, lights.color);
  glUniform4fv(program.Uniform("uLightSpot"), lights.count, lights.spot);
  if (simple || lights.shadowed == 0) return;
  glUniformMatrix4fv(program.Uniform("uShadowMatrix"), lights.shadowed, GL_FALSE, lights.matrices);
  glUniform4fv(program.Uniform("uShadowTile"), lights.shadowed, lights.rects);
}

}  // namespace kb
