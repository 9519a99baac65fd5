#pragma once
// Timed sequences: C++20 coroutines owned by a component and resumed by the frame loop.
//
//   Sequence Fan::SpinUp() {
//     co_await EndOfFrame();
//     for (int i = 0; i < 30; ++i) co_await NextPhysicsStep();
//     co_await WaitSeconds(1.5f);
//   }
//   StartSequence(SpinUp(), "SpinUp");
//
// A started sequence runs within the start call up to its first wait. A sequence may await
// another sequence, which then runs inside it and shares its owner.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace kb {

struct SequenceEntry;

// True once the sequence has been stopped (from inside, from outside, or by an exception).
bool IsStopped(const SequenceEntry* entry);

class Sequence {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    SequenceEntry* entry = nullptr;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        // A stopped sequence must not run on in the sequence that awaited this one.
        auto next = h.promise().continuation;
        if (next && !IsStopped(h.promise().entry)) return next;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the awaiting one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().continuation = parent;
      child.promise().entry = parent.promise().entry;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

enum class WaitKind { None, Frame, ScaledSeconds, RealSeconds, Until, EndOfFrame, PhysicsStep };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0;
  std::function<bool()> until;
};

// Records the wait on the running sequence; the scheduler resumes it at the right phase.
void BeginWait(SequenceEntry* entry, std::coroutine_handle<> resumeAt, WaitRequest request);

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
    BeginWait(h.promise().entry, h, std::move(request));
  }
  void await_resume() const noexcept {}
};

// Resumes on the first frame, after this one, whose scaled time reaches now + seconds.
inline WaitAwaiter WaitSeconds(double seconds) { return {{WaitKind::ScaledSeconds, seconds, {}}}; }
// The same on the real clock, which time scale does not slow.
inline WaitAwaiter WaitRealSeconds(double seconds) { return {{WaitKind::RealSeconds, seconds, {}}}; }
// Resumes in the next frame, after the per-frame updates.
inline WaitAwaiter NextFrame() { return {{WaitKind::Frame, 0, {}}}; }
// Resumes at the end of this frame (or of the next, when already there).
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
// Resumes after the next physics step.
inline WaitAwaiter NextPhysicsStep() { return {{WaitKind::PhysicsStep, 0, {}}}; }
// Resumes on the first frame, after this one, in which the condition holds.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {{WaitKind::Until, 0, std::move(condition)}};
}

}  // namespace kb
