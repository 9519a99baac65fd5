#pragma once
// Base of everything the tree owns (objects and components), and the checked reference
// game code holds to them. A reference reads as empty once its target is destroyed.

#include <memory>

namespace kb {

class Object;

struct ObjectHandle {
  Object* target = nullptr;
};

class Object {
 public:
  Object() : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}
  virtual ~Object() { handle_->target = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
};

// Type-erased part of every checked reference, so field visitors can read and set any of them.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Object* target) { Reset(target); }

  Object* GetObject() const { return handle_ ? handle_->target : nullptr; }
  void Reset(const Object* target = nullptr) { handle_ = target ? target->Handle() : nullptr; }
  // True when the reference was set and its target has been destroyed since.
  bool IsDangling() const { return handle_ && !handle_->target; }

 protected:
  std::shared_ptr<ObjectHandle> handle_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) : RefBase(target) {}

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return GetObject() != nullptr; }
  bool operator==(const Ref& other) const { return GetObject() == other.GetObject(); }
  bool operator==(const T* other) const { return GetObject() == other; }
};

}  // namespace kb
