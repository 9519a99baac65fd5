#include "frontend/render/SceneRenderer.h"

#include "frontend/render/ItemBounds.h"
#include "frontend/render/SceneShaders.h"
#include "frontend/render/ShadowMaps.h"

#include <algorithm>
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

bool SameMeshAndPictures(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.material->texture == b.material->texture &&
         a.material->normalTexture == b.material->normalTexture;
}

}  // namespace

SceneRenderer::SceneRenderer(MeshLibrary& meshes, TextureLibrary& textures, gl::DrawCounter& draws)
    : meshes_(meshes), textures_(textures), draws_(draws) {}

gl::Program& SceneRenderer::ProgramFor(const SceneLighting& lighting, const Material& material) {
  SceneShading shading{lighting.simple, !material.texture.empty()};
  if (!lighting.simple) {
    shading.normalMapped = !material.normalTexture.empty();
    shading.shadows = lighting.shadows && lighting.shadows->Count() > 0;
    shading.environment = lighting.environment != 0;
  }
  if (lighting.colourEffects) shading.colourEffects = lighting.colourEffects->features;
  std::unique_ptr<gl::Program>& program = programs_[shading.Bits()];
  if (!program)
    program = std::make_unique<gl::Program>(SceneVertexShader(shading.simple).c_str(),
                                            SceneFragmentShader(shading).c_str());
  return *program;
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
  // By shader (plain or pictured, with a normal map or not), so it changes seldom; then by mesh and
  // picture, so each kind is one draw; near to far within a kind, so hidden pixels fail the
  // depth test before they are shaded.
  std::vector<std::pair<float, const DrawItem*>> byKind;
  for (const DrawItem& item : list.items)
    if (!item.material->transparent && camera.Draws(item) && !OutsideView(item, camera.viewProjection))
      byKind.emplace_back(DistanceSquared(item, camera), &item);
  std::sort(byKind.begin(), byKind.end(), [](const auto& a, const auto& b) {
    const DrawItem &x = *a.second, &y = *b.second;
    if (x.material->texture.empty() != y.material->texture.empty()) return x.material->texture.empty();
    if (x.material->normalTexture.empty() != y.material->normalTexture.empty()) return x.material->normalTexture.empty();
    if (!(x.mesh == y.mesh)) return x.mesh < y.mesh;
    if (x.material->texture != y.material->texture) return x.material->texture < y.material->texture;
    if (x.material->normalTexture != y.material->normalTexture)
      return x.material->normalTexture < y.material->normalTexture;
    return a.first < b.first;
  });
  std::vector<const DrawItem*> items;
  for (const auto& [distance, item] : byKind) items.push_back(item);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  Draw(list, camera, lighting, items);
}

void SceneRenderer::DrawTransparent(const RenderList& list, const CameraView& camera,
                                    const SceneLighting& lighting) {
  std::vector<std::pair<float, const DrawItem*>> byDistance;
  for (const DrawItem& item : list.items)
    if (item.material->transparent && camera.Draws(item) && !OutsideView(item, camera.viewProjection))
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
  const std::vector<InstanceRun>& runs = instances_.Upload(items, InstanceOf, SameMeshAndPictures);
  const gl::Program* current = nullptr;
  for (const InstanceRun& run : runs) {
    gl::Program& program = ProgramFor(lighting, *run.item->material);
    if (&program != current) SetUniforms(program, list, camera, lighting);
    current = &program;
    if (!run.item->material->texture.empty()) {  // a plain material's shader reads no picture
      glActiveTexture(GL_TEXTURE0 + kBaseUnit);
      glBindTexture(GL_TEXTURE_2D, TextureOf(run.item->material->texture));
    }
    if (!lighting.simple) {
      glActiveTexture(GL_TEXTURE0 + kNormalUnit);
      glBindTexture(GL_TEXTURE_2D, TextureOf(run.item->material->normalTexture));
    }
    instances_.Draw(meshes_.Get(run.item->mesh), run, draws_);
  }
  glActiveTexture(GL_TEXTURE0);
}

void SceneRenderer::SetUniforms(gl::Program& program, const RenderList& list, const CameraView& camera,
                                const SceneLighting& lighting) {
  program.Use();
  if (lighting.colourEffects) SetColourEffectUniforms(program, *lighting.colourEffects);
  glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, camera.viewProjection.m);
  glUniform1i(program.Uniform("uTexture"), kBaseUnit);
  const std::vector<LightData> fallback{kDefaultSun};
  const std::vector<LightData>& lights = list.lights.empty() ? fallback : list.lights;
  const int count = std::min(static_cast<int>(lights.size()), kMaxSceneLights);
  // In the order the shaders read them: for the full path the lights with a shadow tile first, in
  // the tiles' order; for the simple path by kind.
  std::vector<std::size_t> order(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto tileOf = [&](std::size_t i) {
    const int tile = lighting.shadows && !list.lights.empty() ? lighting.shadows->TileOf(i) : -1;
    return tile < 0 ? kMaxShadowMaps : tile;
  };
  const auto kindOf = [&](std::size_t i) {
    const LightType type = lights[i].type;
    return type == LightType::Directional ? 0 : type == LightType::Point ? 1 : 2;
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return lighting.simple ? kindOf(a) < kindOf(b) : tileOf(a) < tileOf(b);
  });
  int ofKind[3] = {};
  for (std::size_t i : order) ++ofKind[kindOf(i)];
  float position[kMaxSceneLights * 4] = {}, color[kMaxSceneLights * 4] = {}, spot[kMaxSceneLights * 4] = {};
  for (int i = 0; i < count; ++i) {
    const LightData& l = lights[order[static_cast<std::size_t>(i)]];
    const bool directional = l.type == LightType::Directional;
    const Vector3 p = directional ? l.direction : l.position;
    const float kind = directional ? 0.0f : (l.type == LightType::Point ? 1.0f : 2.0f);
    const float halfCone = l.spotAngle * 0.5f * std::numbers::pi_v<float> / 180.0f;
    float* at[3] = {position + i * 4, color + i * 4, spot + i * 4};
    at[0][0] = p.x, at[0][1] = p.y, at[0][2] = p.z, at[0][3] = kind;
    at[1][0] = ToLinear(l.color.r), at[1][1] = ToLinear(l.color.g), at[1][2] = ToLinear(l.color.b), at[1][3] = l.range;
    at[2][0] = l.direction.x, at[2][1] = l.direction.y, at[2][2] = l.direction.z, at[2][3] = std::cos(halfCone);
  }
  glUniform1i(program.Uniform("uLightCount"), count);
  glUniform1i(program.Uniform("uDirectionalLights"), ofKind[0]);
  glUniform1i(program.Uniform("uPointLights"), ofKind[0] + ofKind[1]);
  glUniform4fv(program.Uniform("uLightPosition"), kMaxSceneLights, position);
  glUniform4fv(program.Uniform("uLightColor"), kMaxSceneLights, color);
  glUniform4fv(program.Uniform("uLightSpot"), kMaxSceneLights, spot);
  if (lighting.simple) return;

  glUniform3f(program.Uniform("uCameraPosition"), camera.position.x, camera.position.y, camera.position.z);
  glUniform1i(program.Uniform("uNormalMap"), kNormalUnit);
  glUniform1i(program.Uniform("uEnvironment"), kEnvironmentUnit);
  glUniform1i(program.Uniform("uShadowMap"), kShadowUnit);
  glUniform1i(program.Uniform("uShadowedLights"), lighting.shadows && !list.lights.empty() ? lighting.shadows->Count() : 0);
  glActiveTexture(GL_TEXTURE0 + kEnvironmentUnit);
  glBindTexture(GL_TEXTURE_CUBE_MAP, lighting.environment);
  glUniform1f(program.Uniform("uEnvironmentLods"), lighting.environment ? lighting.environmentLods : 0.0f);
  const Vector3 c = lighting.environmentCentre, low = lighting.roomLow, high = lighting.roomHigh;
  glUniform3f(program.Uniform("uEnvironmentCentre"), c.x, c.y, c.z);
  glUniform3f(program.Uniform("uRoomLow"), low.x, low.y, low.z);
  glUniform3f(program.Uniform("uRoomHigh"), high.x, high.y, high.z);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, lighting.shadows ? lighting.shadows->Texture() : 0);
  if (lighting.shadows && lighting.shadows->Count() > 0) {
    float matrices[kMaxShadowMaps * 16] = {}, rects[kMaxShadowMaps * 4] = {};
    float texel = 0;
    const auto& tiles = lighting.shadows->Tiles();
    for (std::size_t t = 0; t < tiles.size(); ++t) {
      std::copy(tiles[t].toMap.m, tiles[t].toMap.m + 16, matrices + t * 16);
      std::copy(tiles[t].rect, tiles[t].rect + 4, rects + t * 4);
      texel = std::max(texel, tiles[t].texel);
    }
    const auto n = static_cast<GLsizei>(tiles.size());
    glUniformMatrix4fv(program.Uniform("uShadowMatrix"), n, GL_FALSE, matrices);
    glUniform4fv(program.Uniform("uShadowTile"), n, rects);
    glUniform1f(program.Uniform("uShadowTexel"), texel);
  }
}

}  // namespace kb
