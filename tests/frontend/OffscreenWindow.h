#pragma once
// An offscreen window over a world, for pixel tests: null, with the reason, on a machine
// that cannot draw, so the test can skip. And the usual things of such a test's world.

#include <exception>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/GameWindow.h"

namespace kb::test {

inline std::unique_ptr<GameWindow> OpenOffscreenWindow(World& world, int width, int height, std::string& why) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.offscreen = true;
  options.sound = false;
  try {
    return std::make_unique<GameWindow>(world, options);
  } catch (const std::exception& e) {
    why = e.what();
    return nullptr;
  }
}

inline GameObject* AddMainCamera(World& world) {
  GameObject* camera = world.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<Camera>();
  return camera;
}

// A box that glows in its colour whatever the light.
inline GameObject* AddGlowingBox(World& world, Vector3 position, Vector3 size, Color color) {
  GameObject* o = world.CreateObject("Box");
  o->SetLocalPosition(position);
  o->AddComponent<MeshFilter>()->size = size;
  Material& m = o->AddComponent<MeshRenderer>()->MainMaterial();
  m.color = Color::Black();
  m.emission = true;
  m.emissionColor = color;
  return o;
}

}  // namespace kb::test
