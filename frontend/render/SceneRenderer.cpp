#include "frontend/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kb {

namespace {

constexpr int kMaxLights = 8;

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vEmission = aEmission;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform int uLightCount;
uniform vec4 uLightPosition[8];  // w: 0 directional (xyz the way it shines), 1 point, 2 spot
uniform vec4 uLightColor[8];     // a: range
uniform vec4 uLightSpot[8];      // xyz the way it shines, w: cosine of half the cone
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;  // a: smoothness
out vec4 fragColor;
void main() {
  vec4 albedo = vColor * texture(uTexture, vUv);
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 diffuse = mix(vec3(0.22, 0.21, 0.20), vec3(0.42, 0.44, 0.48), n.y * 0.5 + 0.5);
  vec3 specular = vec3(0.0);
  float shininess = mix(8.0, 96.0, vEmission.a) * 1.4427;  // in base 2
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight;
    float reach = 1.0;
    if (uLightPosition[i].w == 0.0) {
      toLight = -uLightPosition[i].xyz;
    } else {
      vec3 d = uLightPosition[i].xyz - vWorld;
      float distance = length(d);
      toLight = d / max(distance, 1e-4);
      float fade = clamp(1.0 - distance / max(uLightColor[i].a, 1e-3), 0.0, 1.0);
      reach = fade * fade;
      if (uLightPosition[i].w == 2.0)
        reach *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), dot(-toLight, uLightSpot[i].xyz));
    }
    float facing = max(dot(n, toLight), 0.0);
    diffuse += uLightColor[i].rgb * facing * reach;
    // exp2(s (x - 1)) stands in for pow(x, s): close near the highlight, and cheaper.
    if (facing > 0.0)
      specular += uLightColor[i].rgb * exp2(shininess * (dot(n, normalize(toLight + toEye)) - 1.0)) *
                  vEmission.a * 0.5 * reach;
  }
  fragColor = vec4(albedo.rgb * diffuse + specular + vEmission.rgb, albedo.a);
}
)";

// From above, a little from the side and behind the usual view.
const LightData kDefaultSun{LightType::Directional, {}, Vector3{0.35f, -1.0f, 0.55f}.Normalized(),
                            Color{0.75f, 0.73f, 0.7f, 1}, 0, 0};

Instance InstanceOf(const DrawItem& item) {
  const Material& m = *item.material;
  const Color emission = m.emission ? m.emissionColor : Color::Black();
  return {item.model, m.color, {emission.r, emission.g, emission.b, m.smoothness}};
}

float DistanceSquared(const DrawItem& item, const CameraView& camera) {
  const Vector3 centre{item.model.At(0, 3), item.model.At(1, 3), item.model.At(2, 3)};
  return (centre - camera.position).SqrLength();
}

bool SameMeshAndPicture(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.material->texture == b.material->texture;
}

}  // namespace

SceneRenderer::SceneRenderer(MeshLibrary& meshes, TextureLibrary& textures, gl::DrawCounter& draws)
    : meshes_(meshes), textures_(textures), draws_(draws), program_(kVertexShader, kFragmentShader) {}

GLuint SceneRenderer::TextureOf(const Material& material) {
  const GLuint picture = material.texture.empty() ? 0 : textures_.ScenePicture(material.texture);
  return picture ? picture : textures_.White();
}

void SceneRenderer::UseWorldDepthAndFacing() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the world is left-handed
}

void SceneRenderer::DrawOpaque(const RenderList& list, const CameraView& camera) {
  // By mesh and picture, so each kind is one draw; near to far within a kind, so hidden
  // pixels fail the depth test before they are shaded.
  std::vector<std::pair<float, const DrawItem*>> byKind;
  for (const DrawItem& item : list.items)
    if (!item.material->transparent && camera.Draws(item)) byKind.emplace_back(DistanceSquared(item, camera), &item);
  std::sort(byKind.begin(), byKind.end(), [](const auto& a, const auto& b) {
    const DrawItem &x = *a.second, &y = *b.second;
    if (!(x.mesh == y.mesh)) return x.mesh < y.mesh;
    if (x.material->texture != y.material->texture) return x.material->texture < y.material->texture;
    return a.first < b.first;
  });
  std::vector<const DrawItem*> items;
  for (const auto& [distance, item] : byKind) items.push_back(item);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  Draw(list, camera, items);
}

void SceneRenderer::DrawTransparent(const RenderList& list, const CameraView& camera) {
  std::vector<std::pair<float, const DrawItem*>> byDistance;
  for (const DrawItem& item : list.items)
    if (item.material->transparent && camera.Draws(item)) byDistance.emplace_back(DistanceSquared(item, camera), &item);
  std::stable_sort(byDistance.begin(), byDistance.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<const DrawItem*> items;
  for (const auto& [distance, item] : byDistance) items.push_back(item);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  Draw(list, camera, items);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::Draw(const RenderList& list, const CameraView& camera, const std::vector<const DrawItem*>& items) {
  if (items.empty()) return;
  const std::vector<InstanceRun>& runs = instances_.Upload(items, InstanceOf, SameMeshAndPicture);
  SetUniforms(list, camera);
  glActiveTexture(GL_TEXTURE0);
  for (const InstanceRun& run : runs) {
    glBindTexture(GL_TEXTURE_2D, TextureOf(*run.item->material));
    instances_.Draw(meshes_.Get(run.item->mesh), run, draws_);
  }
}

void SceneRenderer::SetUniforms(const RenderList& list, const CameraView& camera) {
  program_.Use();
  glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, camera.viewProjection.m);
  glUniform3f(program_.Uniform("uCameraPosition"), camera.position.x, camera.position.y, camera.position.z);
  glUniform1i(program_.Uniform("uTexture"), 0);
  const std::vector<LightData> fallback{kDefaultSun};
  const std::vector<LightData>& lights = list.lights.empty() ? fallback : list.lights;
  const int count = std::min(static_cast<int>(lights.size()), kMaxLights);
  float position[kMaxLights * 4] = {}, color[kMaxLights * 4] = {}, spot[kMaxLights * 4] = {};
  for (int i = 0; i < count; ++i) {
    const LightData& l = lights[static_cast<std::size_t>(i)];
    const bool directional = l.type == LightType::Directional;
    const Vector3 p = directional ? l.direction : l.position;
    const float kind = directional ? 0.0f : (l.type == LightType::Point ? 1.0f : 2.0f);
    const float halfCone = l.spotAngle * 0.5f * std::numbers::pi_v<float> / 180.0f;
    float* at[3] = {position + i * 4, color + i * 4, spot + i * 4};
    at[0][0] = p.x, at[0][1] = p.y, at[0][2] = p.z, at[0][3] = kind;
    at[1][0] = l.color.r, at[1][1] = l.color.g, at[1][2] = l.color.b, at[1][3] = l.range;
    at[2][0] = l.direction.x, at[2][1] = l.direction.y, at[2][2] = l.direction.z, at[2][3] = std::cos(halfCone);
  }
  glUniform1i(program_.Uniform("uLightCount"), count);
  glUniform4fv(program_.Uniform("uLightPosition"), kMaxLights, position);
  glUniform4fv(program_.Uniform("uLightColor"), kMaxLights, color);
  glUniform4fv(program_.Uniform("uLightSpot"), kMaxLights, spot);
}

}  // namespace kb
