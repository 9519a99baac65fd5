/*
 * Turns a scene index into a name and passes that name to the scene loader; an index outside the
 * table is logged and never reaches the loader.
 */
#include "shell/Scenes.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"

namespace kb {

std::string_view SceneName(int index) {
  return index >= 0 && index < static_cast<int>(kSceneNames.size()) ? kSceneNames[index] : std::string_view();
}

bool LoadSceneInBackground(World& world, int index) {
  const std::string_view name = SceneName(index);
  if (name.empty()) {
    Log::Error("No scene has the index " + std::to_string(index));
    return false;
  }
  return world.GetService<SceneLoader>().LoadAsync(std::string(name));
}

}  // namespace kb
