#pragma once
// An ordered list of bound actions (target, method by name, constant argument), as assets
// bind taps, buttons, triggers and animation events, plus closures added at run time.

#include <functional>
#include <string>
#include <vector>

#include "engine/fields/Argument.h"

namespace kb {

struct BoundAction {
  RefBase target;  // a component, or an object for the object's own methods ("SetActive")
  std::string method;
  Argument argument;  // empty: the method gets the value the event carries
};

class ActionList {
 public:
  using Closure = std::function<void(const Argument&)>;

  void Bind(BoundAction action) { bound_.push_back(std::move(action)); }
  void Add(Closure closure) { closures_.push_back(std::move(closure)); }
  void Add(std::function<void()> closure) {
    closures_.push_back([c = std::move(closure)](const Argument&) { c(); });
  }
  // Removes the closures added at run time; bound actions stay, as they belong to the asset.
  void RemoveAllListeners() { closures_.clear(); }
  void Clear() {
    bound_.clear();
    closures_.clear();
  }

  // Bound actions first, in asset order, then closures in the order they were added. A
  // handler may change the list; the call runs over the list as it was when it began.
  void Invoke(const Argument& eventArgument = {}) const;

  const std::vector<BoundAction>& Bound() const { return bound_; }
  std::vector<BoundAction>& Bound() { return bound_; }
  std::size_t ListenerCount() const { return bound_.size() + closures_.size(); }

 private:
  std::vector<BoundAction> bound_;
  std::vector<Closure> closures_;
};

// Calls a method by name on a component or object, as a bound action does; logs and
// returns false when the target has no such method or the argument does not fit.
bool InvokeMethod(Object& target, std::string_view method, const Argument& argument);
bool HasMethod(Object& target, std::string_view method);

}  // namespace kb
