#pragma once
// One world runs the live scene and its frame loop. A frame, in order:
//   1. clocks advance; injected touches and keys become this frame's input; input hooks
//      (widget pointer events) run
//   2. pending OnStart calls
//   3. zero or more physics steps, by elapsed scaled time, each:
//        pending OnStart calls, OnPhysicsStep, collider sync and trigger callbacks,
//        sequences waiting one step
//   4. pending OnStart calls
//   5. OnUpdate
//   6. sequences waiting a frame, seconds (scaled or real) or a condition
//   7. frame hooks (animation, layout), then deferred destroys
//   8. the render hook (the window draws here; nothing headless)
//   9. end of frame: sequences waiting the end of the frame, in the order they began to
//      wait; then destroys requested meanwhile
// Creation runs OnCreate and OnEnable at once, object by object in tree order; OnStart
// waits for step 2 or 4 of the next frame, or the next step, whichever comes first.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/time/Time.h"

namespace kb {

class AssetLibrary;
class Camera;
class PreferenceStore;

class World;

// A subsystem with one instance per world (widget events, camera blending), made on first
// use by World::GetService and destroyed with the world, after its objects.
class WorldService {
 public:
  virtual ~WorldService() = default;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Copies an object or template under `parent` (the top of the scene when null) as its last
  // child, with its own local placement; the copy's root is named with "(Clone)".
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Takes a tree built outside the world (a loaded scene object, a copy) in as the last
  // child of `parent` and runs its lifecycle.
  GameObject* Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
  // Destroyed after this frame's update phase; until then still in the tree.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  // Destroys every object of the scene, as unloading it does.
  void Clear();

  std::vector<GameObject*> Roots() const;
  // "Root/Child/..." from a top object of the scene.
  GameObject* Find(std::string_view path) const;
  GameObject& SceneRoot() { return *sceneRoot_; }

  // Scenes from the asset library.
  void SetAssets(AssetLibrary* assets) { assets_ = assets; }
  AssetLibrary* Assets() const { return assets_; }
  bool LoadScene(std::string_view name);
  // Unloads the current scene and takes these built top objects in as the scene `name`.
  void UseScene(std::string_view name, std::vector<std::unique_ptr<GameObject>> roots);
  // The same once the frame under way has ended, so the component asking is not destroyed
  // under its own call.
  void UseSceneAtFrameEnd(std::string name, std::vector<std::unique_ptr<GameObject>> roots);
  const std::string& SceneName() const { return sceneName_; }

  // Frames.
  void Frame(double realDelta);
  void AddInputHook(std::function<void()> hook) { inputHooks_.push_back(std::move(hook)); }
  void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

  template <class T>
  T& GetService() {
    for (const auto& service : services_)
      if (auto* typed = dynamic_cast<T*>(service.get())) return *typed;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    services_.push_back(std::move(made));
    return ref;
  }

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Input& GetInput() { return input_; }
  SequenceScheduler& Sequences() { return sequences_; }
  PhysicsScene& Physics() { return physics_; }

  void SetPrefs(PreferenceStore* prefs) { prefs_ = prefs; }
  PreferenceStore& Prefs() const;
  // The player's own folder (the preferences' and pictures'); empty: none, nothing is kept.
  void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  // Screen and cameras. The main camera is the first enabled camera on an active object
  // tagged "MainCamera".
  Vector2 ScreenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 size) { screenSize_ = size; }
  Camera* MainCamera() const;

  // Taps: the game installs its dispatch; until then a tap runs the hit object's TapAction.
  void SetTapHandler(std::function<void(const RaycastHit&)> handler) { tapHandler_ = std::move(handler); }
  void DispatchTap(const RaycastHit& hit);

  // Counts the changes of the tree's make-up: objects and components coming and going,
  // activity, enabling and parents. A view kept of the tree (the render list) walks it again
  // only when this moved on.
  std::uint64_t StructureStamp() const { return structureStamp_; }

  // Lifecycle notifications from objects and components.
  void HierarchyActivityChanged(GameObject& object, bool wasActive);
  void ComponentAdded(Component& component);
  void ComponentEnabledChanged(Component& component);

 private:
  void Activate(GameObject& root);
  void Deactivate(GameObject& root);
  void CreateAndEnable(Component& c);
  void RaiseEnable(Component& c);
  void RaiseDisable(Component& c);
  void RunPendingStarts();
  void PhysicsStep();
  void ForEachActive(void (*call)(Component&));
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void MarkDestroying(GameObject& object);
  void CompactActive();

  Time time_;
  Input input_;
  std::vector<std::unique_ptr<WorldService>> services_;
  SequenceScheduler sequences_;
  PhysicsScene physics_;
  std::unique_ptr<GameObject> sceneRoot_;
  AssetLibrary* assets_ = nullptr;
  PreferenceStore* prefs_ = nullptr;
  std::unique_ptr<PreferenceStore> unsavedPrefs_;  // until the game sets its store
  std::string sceneName_;
  std::optional<std::pair<std::string, std::vector<std::unique_ptr<GameObject>>>> nextScene_;
  Vector2 screenSize_{1280, 720};

  std::uint64_t structureStamp_ = 0;
  std::vector<Component*> active_;  // components whose OnEnable ran; null once disabled
  bool activeHasHoles_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  std::filesystem::path dataDir_;
  std::vector<RefBase> pendingDestroys_;
  std::vector<std::function<void()>> inputHooks_;
  std::vector<std::function<void()>> frameHooks_;
  std::function<void()> renderHook_;
  std::function<void(const RaycastHit&)> tapHandler_;
};

}  // namespace kb
