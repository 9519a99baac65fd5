/*
 * Keeps the object tree: an object owns its children and components and holds plain pointers back
 * to its parent and its world. Placement is stored relative to the parent, and world values are
 * worked out by climbing the parents at each call. Parent() hides the scene root, so paths and
 * placement leave it out, while activity and ancestry follow parent_ and include it. A new parent
 * is given through Detach() and AppendChild(), after which the world is told what the activity was
 * before.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace kb {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
  // Children first, then components, so no component outlives the object it sits on.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Parent() const {
  return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr;
}

GameObject* GameObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (const auto& child : children_)
    if (child->name == childName) return child.get();
  return nullptr;
}

// An empty path gives this object. `Room/Door` looks for `Room` here, then for `Door` in it; a
// missing part leaves null and ends the walk.
GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* current = this;
  while (current && !path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    current = current->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

int GameObject::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  // Called on B, this turns A, B, C, D into A, C, D, B; the others keep their order.
  std::rotate(it, it + 1, siblings.end());
}

// An object counts as a child of itself here; a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const GameObject* o = Parent(); o; o = o->Parent()) path = o->name + "/" + path;
  return path;
}

std::unique_ptr<GameObject> GameObject::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
  // Ownership is taken out before the erase, which would otherwise destroy this object in the
  // middle of its own call.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  PlacementChanged();
  return self;
}

void GameObject::AppendChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  // The world is set before the next call, as PlacementChanged() reaches physics only through
  // world_.
  child->SetWorldRecursive(world_);
  child->PlacementChanged();
  children_.push_back(std::move(child));
}

void GameObject::PlacementChanged() {
  // A stamp equal to the epoch ends the call for the whole subtree, so repeated moves within one
  // epoch walk it once.
  if (placementStamp_ == placementEpoch_) return;
  placementStamp_ = placementEpoch_;
  if (physicsBodies_ > 0 && world_) world_->Physics().PlacementChanged(*this);
  for (const auto& child : children_) child->PlacementChanged();
}

// When this is refused, the child passed in is destroyed with the parameter; otherwise this object
// owns it and the returned pointer is only for access.
GameObject* GameObject::AddDetachedChild(std::unique_ptr<GameObject> child) {
  if (world_) {
    Log::Error("AddDetachedChild: " + name + " is in a world; adopt " + child->name + " instead");
    return nullptr;
  }
  GameObject* raw = child.get();
  AppendChild(std::move(child));
  return raw;
}

std::unique_ptr<GameObject> GameObject::DetachFromTree() {
  if (world_) {
    Log::Error("DetachFromTree: " + name + " is in a world; destroy it instead");
    return nullptr;
  }
  return Detach();
}

void GameObject::SetWorldRecursive(World* world) {
  world_ = world;
  for (auto& child : children_) child->SetWorldRecursive(world);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Log::Error("SetParent: " + name + " cannot become a child of itself or of its own child");
    return;
  }
  // Within a world, a null parent means the top level, whose objects are children of the scene
  // root.
  if (!parent && world_) parent = &world_->SceneRoot();
  if (!parent || !parent_) {
    Log::Error("SetParent: " + name + " has no place in a scene");
    return;
  }
  if (parent->world_ != world_) {
    Log::Error("SetParent: " + name + " and its new parent are not in the same world");
    return;
  }
  // Read before the move, since all four climb the old parents.
  Vector3 worldPosition = Position();
  Quaternion worldRotation = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = ActiveInHierarchy();

  parent->AppendChild(Detach());

  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = parent->isSceneRoot_ ? Vector3::One() : parent->LossyScale();
    // A world scale of 6 under a parent scale of 2 gives a local 3; an axis on which the parent
    // has 0 gets 0 instead of a division by zero.
    auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    Place(localScale_, {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                        divide(worldScale.z, parentScale.z)});
  }
  if (world_) world_->HierarchyActivityChanged(*this, wasActive);
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flag changes, so that the world can compare it with the new state.
  bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  if (world_) world_->HierarchyActivityChanged(*this, wasActive);
}

Vector3 GameObject::Position() const {
  const GameObject* p = Parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quaternion GameObject::Rotation() const {
  const GameObject* p = Parent();
  return p ? p->Rotation() * localRotation_ : localRotation_;
}

Vector3 GameObject::LossyScale() const {
  const GameObject* p = Parent();
  return p ? Scale(p->LossyScale(), localScale_) : localScale_;
}

void GameObject::SetPosition(Vector3 world) {
  const GameObject* p = Parent();
  Place(localPosition_, p ? p->InverseTransformPoint(world) : world);
}

void GameObject::SetRotation(Quaternion world) {
  const GameObject* p = Parent();
  // Rotation() is the parent's times the local one, so the parent's inverse goes on the left.
  Place(localRotation_, (p ? p->Rotation().Inverse() * world : world).Normalized());
}

Matrix4 GameObject::LocalToWorld() const {
  Matrix4 local = Matrix4::TRS(localPosition_, localRotation_, localScale_);
  const GameObject* p = Parent();
  return p ? p->LocalToWorld() * local : local;
}

Vector3 GameObject::TransformPoint(Vector3 local) const {
  Vector3 inParent = localPosition_ + localRotation_ * Scale(localScale_, local);
  const GameObject* p = Parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
  const GameObject* p = Parent();
  // The outermost parent is undone first, then this object's position, rotation and scale, the
  // reverse of TransformPoint(). Unrotated, with position 5 and scale 2, a 7 becomes 2 and then 1.
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
  auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y),
          divide(unrotated.z, localScale_.z)};
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and list entry are set before the world hears of the component, so its GetWorld()
  // already works by then.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  if (world_) world_->ComponentAdded(*raw);
  return raw;
}

Component* GameObject::FindComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->TypeName() == typeName && !c->destroying_) return c.get();
  return nullptr;
}

// Only SetActive is offered here; name, tag, layer and placement are not visited, so
// CopyStructure() copies them itself.
void GameObject::Fields(FieldVisitor& visitor) { visitor.Method("SetActive", this, &GameObject::SetActive); }

}  // namespace kb
