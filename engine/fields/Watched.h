#pragma once
// A value whose every change is counted in one shared epoch. The collision world mirrors the
// layers, trigger flags and shapes of hundreds of colliders; with these fields it can tell
// with one comparison whether any of them changed since it last looked, instead of
// comparing them all before every ray.

#include <cstdint>
#include <type_traits>

namespace kb {

class WatchedEpoch {
 public:
  static std::uint64_t Current() { return epoch_; }
  static void Advance() { ++epoch_; }

 private:
  static inline std::uint64_t epoch_ = 1;
};

template <class T>
class Watched {
 public:
  Watched() = default;
  Watched(const T& value) : value_(value) {}  // NOLINT: reads as the plain value it wraps
  Watched(const Watched&) = default;
  Watched& operator=(const Watched& other) { return *this = other.value_; }
  Watched& operator=(const T& value) {
    if (!(value_ == value)) {
      value_ = value;
      WatchedEpoch::Advance();
    }
    return *this;
  }

  operator const T&() const { return value_; }  // NOLINT: reads as the plain value it wraps
  const T& Get() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

// Arithmetic reads through to the value, so a watched vector adds and scales like a plain one.
#define KB_WATCHED_OPERATOR(op)                                                           \
  template <class T, class U>                                                             \
  auto operator op(const Watched<T>& a, const U& b) -> decltype(a.Get() op b) {           \
    return a.Get() op b;                                                                  \
  }                                                                                       \
  template <class U, class T>                                                             \
    requires(!std::is_same_v<std::remove_cvref_t<U>, Watched<T>>)                         \
  auto operator op(const U& a, const Watched<T>& b) -> decltype(a op b.Get()) {           \
    return a op b.Get();                                                                  \
  }
KB_WATCHED_OPERATOR(+)
KB_WATCHED_OPERATOR(-)
KB_WATCHED_OPERATOR(*)
KB_WATCHED_OPERATOR(/)
#undef KB_WATCHED_OPERATOR

}  // namespace kb
