/*
 * Spreads the loading of a scene over many frames by a step that runs as a frame hook of the
 * world. LoadAsync gathers the template names out of the scene's JSON, and Step has the asset
 * library build them, then the scene's objects, and passes these to the world once activation is
 * allowed. A non-empty name_ marks a load under way. Cancel resets activation too, so it has to be
 * allowed after LoadAsync, not before.
 */
#include "engine/scene/SceneLoader.h"

#include <chrono>
#include <set>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"

namespace kb {

namespace {

// A frame gives the load this long on the real clock, and this many templates on the fixed one.
constexpr auto kStepBudget = std::chrono::milliseconds(6);
constexpr std::size_t kTemplatesPerFrame = 4;
constexpr std::string_view kTemplateReference = "template:";

// Walks the whole JSON tree and takes a name from a string under the key "template" or from a
// string like "template:Door", which gives "Door". The set drops repeats and sorts the names, so
// the build order is the same on each run.
void CollectTemplates(const nlohmann::json& value, std::set<std::string>& names) {
  if (value.is_object()) {
    for (auto& [key, item] : value.items()) {
      if (key == "template" && item.is_string()) names.insert(item.get<std::string>());
      CollectTemplates(item, names);
    }
  } else if (value.is_array()) {
    for (const nlohmann::json& item : value) CollectTemplates(item, names);
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.starts_with(kTemplateReference)) names.insert(text.substr(kTemplateReference.size()));
  }
}

}  // namespace

SceneLoader::SceneLoader(World& world) : world_(world) {
  world_.AddFrameHook([this] { Step(); });
}

bool SceneLoader::LoadAsync(const std::string& name) {
  AssetLibrary* assets = world_.Assets();
  std::optional<nlohmann::json> objects = assets ? assets->SceneObjects(name) : std::nullopt;
  if (!objects) {
    Log::Error("Scene " + name + " cannot be loaded");
    return false;
  }
  // Dropped only after the new scene was read, so a failed request leaves the current load
  // running.
  Cancel();
  std::set<std::string> names;
  CollectTemplates(*objects, names);
  templates_.assign(names.begin(), names.end());
  name_ = name;
  return true;
}

void SceneLoader::Cancel() {
  name_.clear();
  templates_.clear();
  nextTemplate_ = 0;
  built_.reset();
  allowActivation_ = false;
  progress_ = 0;
}

void SceneLoader::Step() {
  if (name_.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  // Every frame builds at least one template, so a load always ends.
  const auto frameHasRoom = [&](std::size_t built) {
    if (built == 0) return true;
    return timeBudget_ ? std::chrono::steady_clock::now() - start < kStepBudget : built < kTemplatesPerFrame;
  };
  AssetLibrary& assets = *world_.Assets();
  for (std::size_t built = 0; nextTemplate_ < templates_.size() && frameHasRoom(built); ++built)
    assets.Template(templates_[nextTemplate_++]);
  if (nextTemplate_ < templates_.size() || !built_) {
    // The extra piece stands for the scene's own objects: with 3 templates, 2 of them built give
    // 0.9 * 2 / 4 = 0.45.
    const float pieces = static_cast<float>(templates_.size() + 1);
    progress_ = kReadyProgress * static_cast<float>(nextTemplate_) / pieces;
  }
  if (nextTemplate_ < templates_.size()) return;
  if (!built_) {
    auto roots = assets.BuildScene(name_);
    if (!roots) {
      Log::Error("Scene " + name_ + " did not load");
      Cancel();
      return;
    }
    built_ = std::make_unique<std::vector<std::unique_ptr<GameObject>>>(std::move(*roots));
    progress_ = kReadyProgress;
  }
  if (!allowActivation_) return;
  Log::Info("Scene " + name_ + " loaded");
  world_.UseSceneAtFrameEnd(name_, std::move(*built_));
  Cancel();
  // Set after Cancel, which zeroes it.
  progress_ = 1;
}

}  // namespace kb
