/*
 * Runs the object tree of a scene: adding and destroying objects, the lifecycle calls of their
 * components, and the order of work in a frame. Adding a tree leads through Activate to OnCreate
 * and OnEnable, while OnStart waits in a queue until the next RunPendingStarts. Destroy only marks
 * and queues; FlushDestroys does the work later in the frame. Callbacks may change the tree at
 * nearly any point, so loops walk lists of checked references and test each one before use.
 * active_ holds the enabled components, with null holes until CompactActive closes them.
 */
#include "engine/scene/World.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/input/TapAction.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Cloner.h"

namespace kb {

namespace {
// Objects of a subtree in tree order, as references, so callbacks may change the tree.
void CollectActive(GameObject& object, std::vector<Ref<GameObject>>& out, bool includeRoot) {
  // The root is taken whatever its own flag says, because Deactivate also runs after that flag was
  // turned off. Below it, an inactive object hides its whole subtree.
  if (!includeRoot && !object.ActiveSelf()) return;
  out.emplace_back(&object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectActive(*object.Child(i), out, false);
}

void CollectAll(GameObject& object, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(&object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectAll(*object.Child(i), out);
}

std::vector<Ref<Component>> ComponentsOf(const GameObject& object) {
  std::vector<Ref<Component>> out;
  for (const auto& c : object.Components()) out.emplace_back(c.get());
  return out;
}
}  // namespace

World::World()
    : sequences_(time_),
      sceneRoot_(std::make_unique<GameObject>("Scene")),
      unsavedPrefs_(std::make_unique<MemoryPreferenceStore>()) {
  sceneRoot_->world_ = this;
  sceneRoot_->isSceneRoot_ = true;
}

// Clear runs OnDisable and OnDestroy, which may begin sequences, so what is left is stopped after
// it.
World::~World() {
  Clear();
  sequences_.StopEverything();
}

// ---- objects ----

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  std::unique_ptr<GameObject> copy = CloneTree(original);
  if (!copy) return nullptr;
  copy->name += "(Clone)";
  return Adopt(std::move(copy), parent);
}

// A null parent means the top of the scene. When the parent belongs elsewhere, the tree is freed
// on return, as this call already owns it.
GameObject* World::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
  if (!parent) parent = sceneRoot_.get();
  if (parent->world_ != this) {
    Log::Error("Adopt: the parent of " + tree->name + " is not in this world");
    return nullptr;
  }
  GameObject* raw = tree.get();
  parent->AppendChild(std::move(tree));
  ++structureStamp_;
  if (raw->ActiveInHierarchy()) Activate(*raw);
  return raw;
}

// The object stays in the tree until the next flush, but IsDestroyed is true at once. The pending
// flag keeps a second call from queueing it again.
void World::Destroy(GameObject* object) {
  if (!object || object->destroyPending_ || object->destroying_) return;
  if (object->world_ != this || object->isSceneRoot_) {
    Log::Error("Destroy: " + object->name + " is not an object of this scene");
    return;
  }
  object->destroyPending_ = true;
  pendingDestroys_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroying_ || !component->owner_) return;
  component->destroyPending_ = true;
  pendingDestroys_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (object && object->world_ == this && !object->isSceneRoot_) DestroyNow(*object);
}

void World::DestroyImmediate(Component* component) {
  if (component && component->owner_) DestroyNow(*component);
}

// Marks the whole subtree before any callback runs, so a Destroy of one of its objects from
// OnDisable or OnDestroy returns at once.
void World::MarkDestroying(GameObject& object) {
  object.destroying_ = true;
  for (auto& child : object.children_) MarkDestroying(*child);
}

// Order matters here: the active state is read first, the subtree is marked, then disabled, then
// OnDestroy runs for components that were created, parents before children. The tree is freed
// last, so callbacks still find their owner and parents.
void World::DestroyNow(GameObject& object) {
  if (object.destroying_) return;
  ++structureStamp_;
  bool wasActive = object.ActiveInHierarchy();
  MarkDestroying(object);
  if (wasActive) Deactivate(object);

  std::vector<Ref<GameObject>> all;
  CollectAll(object, all);
  for (const Ref<GameObject>& ref : all) {
    GameObject* o = ref.Get();
    if (!o) continue;
    for (const Ref<Component>& cref : ComponentsOf(*o)) {
      Component* c = cref.Get();
      if (!c) continue;
      // Destroyed from an OnDisable while its deactivation was under way, a component may
      // still be enabled. Disabled before its sequences stop, so none begun in OnDisable lives on.
      if (c->enableRaised_) RaiseDisable(*c);
      sequences_.StopAll(*c);
      if (c->created_ && !c->destroying_) {
        c->destroying_ = true;
        c->OnDestroy();
      }
      c->destroying_ = true;
    }
  }
  if (std::unique_ptr<GameObject> holder = object.Detach()) holder.reset();
}

// The flag is set before the callbacks, so destroying the component again from its own OnDisable
// does nothing. The erase frees c, which must not be touched afterwards.
void World::DestroyNow(Component& c) {
  if (c.destroying_) return;
  ++structureStamp_;
  c.destroying_ = true;
  if (c.enableRaised_) RaiseDisable(c);
  sequences_.StopAll(c);
  if (c.created_) c.OnDestroy();
  GameObject* owner = c.owner_;
  auto& list = owner->components_;
  std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
}

void World::FlushDestroys() {
  // Callbacks may queue more, so each batch is moved out and the loop goes on until none are left.
  // If a parent and its child are both queued, the parent's turn frees the child; the child's
  // reference then reads null and both casts skip it.
  while (!pendingDestroys_.empty()) {
    std::vector<RefBase> batch = std::move(pendingDestroys_);
    pendingDestroys_.clear();
    for (const RefBase& ref : batch) {
      Object* target = ref.GetObject();
      if (auto* object = dynamic_cast<GameObject*>(target)) DestroyNow(*object);
      else if (auto* component = dynamic_cast<Component*>(target)) DestroyNow(*component);
    }
  }
}

// The scene root itself stays. Its children are copied as references first, since destroying one
// may remove others.
void World::Clear() {
  std::vector<Ref<GameObject>> roots;
  for (auto& child : sceneRoot_->children_) roots.emplace_back(child.get());
  for (const Ref<GameObject>& root : roots)
    if (GameObject* o = root.Get()) DestroyNow(*o);
  pendingDestroys_.clear();
  pendingStarts_.clear();
  CompactActive();
  sceneName_.clear();
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (const auto& child : sceneRoot_->children_) out.push_back(child.get());
  return out;
}

GameObject* World::Find(std::string_view path) const { return sceneRoot_->FindPath(path); }

bool World::LoadScene(std::string_view name) {
  if (!assets_) {
    Log::Error("LoadScene " + std::string(name) + ": no asset library");
    return false;
  }
  std::optional<std::vector<std::unique_ptr<GameObject>>> roots = assets_->BuildScene(name);
  if (!roots) return false;
  UseScene(name, std::move(*roots));
  return true;
}

void World::UseScene(std::string_view name, std::vector<std::unique_ptr<GameObject>> roots) {
  Clear();
  sceneName_ = std::string(name);
  // All roots are attached before the first is activated, so an OnCreate in the first root can
  // already find objects of the last.
  std::vector<GameObject*> added;
  for (auto& root : roots) {
    added.push_back(root.get());
    sceneRoot_->AppendChild(std::move(root));
  }
  // Every object is created and enabled, in file order, before any of them starts.
  for (GameObject* root : added)
    if (root->ActiveInHierarchy()) Activate(*root);
}

// ---- lifecycle ----

void World::Activate(GameObject& root) {
  std::vector<Ref<GameObject>> objects;
  CollectActive(root, objects, true);
  for (const Ref<GameObject>& ref : objects) {
    GameObject* o = ref.Get();
    // Checked again for each object, as a callback of an earlier one may have destroyed or
    // deactivated it.
    if (!o || o->destroying_ || !o->ActiveInHierarchy()) continue;
    for (const Ref<Component>& cref : ComponentsOf(*o))
      if (Component* c = cref.Get(); c && !c->destroying_) CreateAndEnable(*c);
  }
}

// OnCreate may destroy the component or take its object out of the active hierarchy; then
// it is not enabled.
void World::CreateAndEnable(Component& component) {
  Ref<Component> ref = &component;
  if (!component.created_) {
    component.created_ = true;
    component.OnCreate();
  }
  // Read through the reference again, because OnCreate may have freed the component.
  Component* c = ref.Get();
  if (c && c->enabled_ && !c->enableRaised_ && !c->destroying_ && c->owner_->ActiveInHierarchy())
    RaiseEnable(*c);
}

void World::Deactivate(GameObject& root) {
  std::vector<Ref<GameObject>> objects;
  CollectActive(root, objects, true);
  for (const Ref<GameObject>& ref : objects) {
    GameObject* o = ref.Get();
    if (!o) continue;
    for (const Ref<Component>& cref : ComponentsOf(*o)) {
      if (Component* c = cref.Get()) sequences_.StopAll(*c);
      if (Component* c = cref.Get(); c && c->enableRaised_) RaiseDisable(*c);
    }
  }
}

// The bookkeeping is complete before OnEnable, so a component that disables itself there is found
// at its index. startQueued_ keeps repeated enabling from queueing a second start.
void World::RaiseEnable(Component& c) {
  c.enableRaised_ = true;
  c.activeIndex_ = active_.size();
  active_.push_back(&c);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
  c.OnEnable();
}

// Leaves a hole instead of erasing, so a running ForEachActive keeps its place: disabling B in A,
// B, C gives A, null, C, and C stays at index 2 until compaction moves it to 1.
void World::RaiseDisable(Component& c) {
  c.enableRaised_ = false;
  if (c.activeIndex_ < active_.size() && active_[c.activeIndex_] == &c) {
    active_[c.activeIndex_] = nullptr;
    activeHasHoles_ = true;
  }
  c.OnDisable();
}

// The caller passes the state from before its change; callbacks run only if the effective state
// really differs.
void World::HierarchyActivityChanged(GameObject& object, bool wasActive) {
  ++structureStamp_;
  bool isActive = object.ActiveInHierarchy();
  if (!wasActive && isActive) Activate(object);
  else if (wasActive && !isActive) Deactivate(object);
}

void World::ComponentAdded(Component& c) {
  ++structureStamp_;
  if (c.owner_->ActiveInHierarchy()) CreateAndEnable(c);
}

void World::ComponentEnabledChanged(Component& c) {
  ++structureStamp_;
  if (!c.owner_->ActiveInHierarchy() || !c.created_ || c.destroying_) return;
  if (c.enabled_ && !c.enableRaised_) RaiseEnable(c);
  else if (!c.enabled_ && c.enableRaised_) RaiseDisable(c);
}

void World::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (const Ref<Component>& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared even when the start is skipped, so a component disabled before its start is queued
      // again when next enabled.
      c->startQueued_ = false;
      // What is already on its way out never starts.
      if (c->started_ || c->destroying_ || c->destroyPending_ || c->Owner()->IsDestroyed() || !c->IsActiveAndEnabled())
        continue;
      c->started_ = true;
      c->OnStart();
    }
  }
}

// Components enabled during the pass wait for the next one; the list may also shrink when a
// component clears the scene.
void World::ForEachActive(void (*call)(Component&)) {
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count && i < active_.size(); ++i) {
    Component* c = active_[i];
    if (c && c->started_ && c->enableRaised_) call(*c);
  }
}

void World::CompactActive() {
  if (!activeHasHoles_) return;
  activeHasHoles_ = false;
  std::erase(active_, nullptr);
  // Indices are rewritten to match the closed list, since RaiseDisable looks a component up by its
  // index.
  for (std::size_t i = 0; i < active_.size(); ++i) active_[i]->activeIndex_ = i;
}

// ---- frame ----

void World::PhysicsStep() {
  time_.SetInPhysicsStep(true);
  // Components enabled since the last step start first, so they take part in this one; sequences
  // resume after the simulation has moved.
  RunPendingStarts();
  ForEachActive([](Component& c) { c.OnPhysicsStep(); });
  physics_.Step();
  sequences_.ResumePhysicsStep();
  time_.SetInPhysicsStep(false);
}

void World::Frame(double realDelta) {
  // May be no step or several in one frame. Starts run before the steps and again after them, so
  // what the steps enabled gets its OnStart before OnUpdate.
  const int steps = time_.BeginFrame(realDelta);
  input_.BeginFrame();
  // By index, each copied: a hook may make a service that adds hooks of its own.
  for (std::size_t i = 0; i < inputHooks_.size(); ++i) {
    const std::function<void()> hook = inputHooks_[i];
    hook();
  }
  RunPendingStarts();
  for (int i = 0; i < steps; ++i) PhysicsStep();
  RunPendingStarts();
  ForEachActive([](Component& c) { c.OnUpdate(); });
  sequences_.ResumeFrameWaits();
  for (std::size_t i = 0; i < frameHooks_.size(); ++i) {
    const std::function<void()> hook = frameHooks_[i];
    hook();
  }
  // Flushed before rendering, so objects destroyed this frame are not drawn, and again after the
  // end-of-frame sequences, which may destroy more.
  FlushDestroys();
  if (renderHook_) renderHook_();
  sequences_.ResumeEndOfFrame();
  FlushDestroys();
  CompactActive();
  if (nextScene_) {
    auto [name, roots] = std::move(*nextScene_);
    // Emptied before the switch, so a scene requested by a callback during it is kept for the end
    // of the next frame.
    nextScene_.reset();
    UseScene(name, std::move(roots));
  }
}

void World::UseSceneAtFrameEnd(std::string name, std::vector<std::unique_ptr<GameObject>> roots) {
  // A second request in the same frame replaces the first, whose objects are freed without having
  // been activated.
  nextScene_.emplace(std::move(name), std::move(roots));
}

// ---- services ----

PreferenceStore& World::Prefs() const { return prefs_ ? *prefs_ : *unsavedPrefs_; }

// Takes the first match in tree order among active objects; null when there is none.
Camera* World::MainCamera() const {
  for (Camera* camera : sceneRoot_->GetComponentsInChildren<Camera>())
    if (camera->Enabled() && camera->Owner()->tag == "MainCamera") return camera;
  return nullptr;
}

// A set handler replaces the default, which calls Tap on each TapAction of the object hit.
void World::DispatchTap(const RaycastHit& hit) {
  if (tapHandler_) {
    tapHandler_(hit);
    return;
  }
  if (GameObject* object = hit.Object())
    for (TapAction* action : object->GetComponents<TapAction>()) action->Tap();
}

}  // namespace kb
