#pragma once
// Keeps the running sequences of a world and resumes them in the frame loop's phases.
// Within a phase, sequences resume in the order in which they began to wait.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"

namespace kb {

class Component;
class Time;

using SequenceId = std::uint64_t;

struct SequenceEntry {
  SequenceId id = 0;
  RefBase owner;
  std::string name;
  Sequence::Handle root;
  std::coroutine_handle<> resumeAt;
  WaitRequest wait;
  double deadline = 0;
  std::uint64_t waitFrame = 0;
  std::uint64_t ticket = 0;
  bool running = false;
  bool stopped = false;
  class SequenceScheduler* scheduler = nullptr;
};

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time_(time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs the body up to its first wait; returns its id (0 when it never started).
  SequenceId Start(Component& owner, Sequence sequence, std::string name);
  void Stop(SequenceId id);
  void StopNamed(const Component& owner, std::string_view name);
  void StopAll(const Component& owner);
  void StopEverything();
  bool IsRunning(SequenceId id) const;
  bool IsRunning(const Component& owner, std::string_view name) const;
  std::size_t Count() const { return entries_.size(); }

  // Phases of the frame loop.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();
  void ResumePhysicsStep();

  void BeginWait(SequenceEntry& entry, std::coroutine_handle<> resumeAt, WaitRequest request);

 private:
  template <class Ready>
  void ResumeReady(Ready ready);
  template <class Match>
  void StopWhere(Match match);
  void Resume(SequenceEntry& entry);
  void Finish(SequenceEntry& entry);
  void Sweep();

  const Time& time_;
  std::vector<std::unique_ptr<SequenceEntry>> entries_;
  SequenceId nextId_ = 1;
  std::uint64_t nextTicket_ = 1;
  bool needsSweep_ = false;
  int busy_ = 0;
};

}  // namespace kb
