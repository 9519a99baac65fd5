#pragma once
// An object of the tree: name, tag, layer, active flag, placement, ordered children and
// components. The tree owns objects and components; game code holds checked references.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/fields/Watched.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace kb {

class World;

class GameObject final : public Object {
  friend class PhysicsScene;
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  Watched<int> layer = 0;  // watched for the physics scene

  // In a world, or a template (or a detached copy being built) when null.
  World* GetWorld() const { return world_; }
  bool IsDestroyed() const { return destroyPending_ || destroying_; }

  // Tree. Parent() is null for an object at the top of its scene or template.
  GameObject* Parent() const;
  std::size_t ChildCount() const { return children_.size(); }
  GameObject* Child(std::size_t index) const;
  // A direct child by exact name (names may contain '/'); the first one in order.
  GameObject* FindChild(std::string_view childName) const;
  // Names joined by '/', each a direct child of the previous one.
  GameObject* FindPath(std::string_view path) const;
  int SiblingIndex() const;
  void SetAsLastSibling();
  // Re-parents as the last child. keepWorld keeps the world placement (local values are
  // recomputed); otherwise the local values stay as they are. A null parent moves the
  // object to the top of its scene.
  void SetParent(GameObject* parent, bool keepWorld = true);
  bool IsChildOf(const GameObject* ancestor) const;
  // Builds trees outside a world (templates, copies): takes `child` as the last child.
  // In a world use World::Adopt, which also runs the lifecycle.
  GameObject* AddDetachedChild(std::unique_ptr<GameObject> child);
  // Takes this object out of such a tree and hands it over; null at the top or in a world.
  std::unique_ptr<GameObject> DetachFromTree();
  // "Root/Child/Grandchild" from the top of the scene or template.
  std::string Path() const;

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Placement. Local values are relative to the parent; world values to the scene.
  Vector3 LocalPosition() const { return localPosition_; }
  Quaternion LocalRotation() const { return localRotation_; }
  Vector3 LocalScale() const { return localScale_; }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p) { Place(localPosition_, p); }
  void SetLocalRotation(Quaternion r) { Place(localRotation_, r.Normalized()); }
  void SetLocalEulerAngles(Vector3 degrees) { Place(localRotation_, Quaternion::Euler(degrees)); }
  void SetLocalScale(Vector3 s) { Place(localScale_, s); }

  // The changed flag of the placement: the epoch in which the object's world placement last
  // changed, by a move of its own or of a parent, or a new parent. ClosePlacementEpoch ends
  // the current epoch and returns it: whatever changes from then on is stamped later. An
  // object with colliders in the physics scene also reports its first change in an epoch to
  // the scene, so the scene updates only the poses that moved.
  std::uint64_t PlacementStamp() const { return placementStamp_; }
  static std::uint64_t ClosePlacementEpoch() { return placementEpoch_++; }
  static std::uint64_t PlacementEpoch() { return placementEpoch_; }

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  Vector3 LossyScale() const;
  void SetPosition(Vector3 world);
  void SetRotation(Quaternion world);
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Matrix4 LocalToWorld() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
  Vector3 Forward() const { return TransformDirection(Vector3::Forward()); }
  Vector3 Right() const { return TransformDirection(Vector3::Right()); }
  Vector3 Up() const { return TransformDirection(Vector3::Up()); }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  Component* Attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  Component* FindComponent(std::string_view typeName) const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = As<T>(c.get()); typed && !c->destroying_) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* typed = As<T>(c.get()); typed && !c->destroying_) out.push_back(typed);
    return out;
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->Parent())
      if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
  }
  // This object first, then its descendants in tree order; inactive ones only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  // The object's own methods that bound actions may call.
  void Fields(FieldVisitor& visitor);

 private:
  friend class World;
  friend class Lifecycle;
  friend class Component;

  // A type without subtypes is matched by its type alone, cheaper than a cast through the
  // hierarchy (rectangles are looked up on every widget of every layout pass).
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  std::unique_ptr<GameObject> Detach();
  void AppendChild(std::unique_ptr<GameObject> child);
  template <class T>
  void Place(T& local, const T& value) {
    const bool changed = !(local == value);
    local = value;
    if (changed) PlacementChanged();
  }
  // Stamps the object and everything below it with the current epoch; a subtree stamped in
  // this epoch already is left, as all of it is.
  void PlacementChanged();
  void SetWorldRecursive(World* world);

  World* world_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool destroying_ = false;
  bool isSceneRoot_ = false;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  std::uint64_t placementStamp_ = 0;
  int physicsBodies_ = 0;  // colliders of this object registered in the physics scene
  static inline std::uint64_t placementEpoch_ = 1;
};

template <class T>
RefKind RefKindOf() {
  if constexpr (std::is_same_v<T, GameObject>) {
    return {"GameObject", [](const Object* o) { return dynamic_cast<const GameObject*>(o) != nullptr; },
            [](GameObject* go) -> Object* { return go; }};
  } else {
    static_assert(std::is_base_of_v<Component, T>, "references point to objects or components");
    const char* typeName = "Component";
    if constexpr (requires { T::kTypeName; }) typeName = T::kTypeName.data();
    return {typeName, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; },
            [](GameObject* go) -> Object* { return go ? go->GetComponent<T>() : nullptr; }};
  }
}

}  // namespace kb
