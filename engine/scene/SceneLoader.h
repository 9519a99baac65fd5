#pragma once
// Loads a scene in the background of the running one, a piece each frame: first every
// template the scene file names (the slow part: files read and built), then the scene's own
// objects. Progress runs from 0 to 0.9 while loading and stays at 0.9 when everything is
// built; the switch to the loaded scene happens at the end of a frame once it is allowed,
// and then progress is 1. One load at a time; a new one drops the old.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace kb {

class SceneLoader final : public WorldService {
 public:
  static constexpr float kReadyProgress = 0.9f;

  explicit SceneLoader(World& world);

  // False (logged) when the scene file is missing or broken; nothing changes then.
  bool LoadAsync(const std::string& name);
  // Drops the load under way; the running scene stays.
  void Cancel();
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  // How much of the load a frame takes. By default a fixed number of templates, so a play on
  // the fixed clock (scripts, the soak, tests) loads in the same frames on any machine and a
  // seed replays exactly; the game on the real clock gives each frame a time budget instead,
  // so its loading screen keeps moving however slow the templates are.
  void UseTimeBudget(bool use) { timeBudget_ = use; }

  bool Loading() const { return !name_.empty(); }
  const std::string& SceneName() const { return name_; }
  float Progress() const { return progress_; }

 private:
  void Step();

  World& world_;
  std::string name_;
  std::vector<std::string> templates_;
  std::size_t nextTemplate_ = 0;
  std::unique_ptr<std::vector<std::unique_ptr<GameObject>>> built_;
  bool allowActivation_ = false;
  bool timeBudget_ = false;
  float progress_ = 0;
};

}  // namespace kb
