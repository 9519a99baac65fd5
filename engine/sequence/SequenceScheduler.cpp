/*
 * Runs each sequence in stretches: Start takes over its coroutine frame and runs it to the first
 * wait, and each phase call resumes the entries whose wait it ends. A nested sequence shares the
 * entry of the one awaiting it, so a chain waits, stops and fails as a whole. Stopping marks an
 * entry first, destroys its coroutines once it is not running, and leaves the entry itself to a
 * later sweep.
 */
#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace kb {

void Sequence::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A sequence stopped on an exception: ") + e.what());
  } catch (...) {
    Log::Error("A sequence stopped on an exception");
  }
  // Returning normally takes the coroutine to its final suspend; with this set, FinalAwaiter does
  // not go on in the awaiting sequence, and Resume destroys the chain.
  if (entry) entry->stopped = true;
}

bool IsStopped(const SequenceEntry* entry) { return entry && entry->stopped; }

void BeginWait(SequenceEntry* entry, std::coroutine_handle<> resumeAt, WaitRequest request) {
  entry->scheduler->BeginWait(*entry, resumeAt, std::move(request));
}

// Entries hold bare coroutine handles, which free nothing by themselves, so the frames have to be
// destroyed here.
SequenceScheduler::~SequenceScheduler() { StopEverything(); }

SequenceId SequenceScheduler::Start(Component& owner, Sequence sequence, std::string name) {
  Sequence::Handle root = sequence.Release();
  if (!root) return 0;
  auto entry = std::make_unique<SequenceEntry>();
  entry->id = nextId_++;
  entry->owner.Reset(&owner);
  entry->name = std::move(name);
  entry->root = root;
  entry->resumeAt = root;
  entry->scheduler = this;
  // initial_suspend still holds the body back, so the entry is in place before the first wait
  // needs it.
  root.promise().entry = entry.get();
  SequenceEntry& ref = *entry;
  entries_.push_back(std::move(entry));
  SequenceId id = ref.id;
  Resume(ref);
  return id;
}

void SequenceScheduler::BeginWait(SequenceEntry& entry, std::coroutine_handle<> resumeAt,
                                  WaitRequest request) {
  // In a chain this is the innermost waiting coroutine, not the root.
  entry.resumeAt = resumeAt;
  entry.waitFrame = time_.FrameCount();
  entry.ticket = nextTicket_++;
  // Deadlines count from the current frame's clock, so overshoot is not made up: with 0.02 s
  // frames, a 0.05 s wait begun at 0 ends at 0.06, and a second one is due at 0.11.
  if (request.kind == WaitKind::ScaledSeconds) entry.deadline = time_.ScaledTime() + request.seconds;
  if (request.kind == WaitKind::RealSeconds) entry.deadline = time_.RealTime() + request.seconds;
  entry.wait = std::move(request);
}

void SequenceScheduler::Resume(SequenceEntry& entry) {
  // Cleared before resuming, because the body records its next wait during resume(); clearing
  // afterwards would lose it.
  entry.wait = {};
  entry.running = true;
  ++busy_;
  entry.resumeAt.resume();
  --busy_;
  entry.running = false;
  if (entry.root.done() || entry.stopped) Finish(entry);
}

void SequenceScheduler::Finish(SequenceEntry& entry) {
  entry.stopped = true;
  if (entry.running) return;  // destroyed once it suspends
  if (entry.root) {
    // Destroying the root frame also destroys the Sequence objects living in it, and so the nested
    // frames. The handle is taken out first, so nothing can destroy it twice.
    Sequence::Handle root = std::exchange(entry.root, {});
    root.destroy();
  }
  needsSweep_ = true;
}

void SequenceScheduler::Sweep() {
  // Entries stay while anything is resuming: callers up the stack still hold them.
  if (!needsSweep_ || busy_ > 0) return;
  needsSweep_ = false;
  std::erase_if(entries_, [](const auto& e) { return e->stopped && !e->running && !e->root; });
}

template <class Match>
void SequenceScheduler::StopWhere(Match match) {
  // Held busy and walked by index: clean-up code in a stopped sequence's frame may stop or
  // start others.
  ++busy_;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (SequenceEntry& e = *entries_[i]; !e.stopped && match(e)) Finish(e);
  --busy_;
  Sweep();
}

void SequenceScheduler::Stop(SequenceId id) {
  StopWhere([id](const SequenceEntry& e) { return e.id == id; });
}

void SequenceScheduler::StopNamed(const Component& owner, std::string_view name) {
  StopWhere([&](const SequenceEntry& e) { return e.owner.GetObject() == &owner && e.name == name; });
}

void SequenceScheduler::StopAll(const Component& owner) {
  StopWhere([&](const SequenceEntry& e) { return e.owner.GetObject() == &owner; });
}

void SequenceScheduler::StopEverything() {
  StopWhere([](const SequenceEntry&) { return true; });
}

bool SequenceScheduler::IsRunning(SequenceId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->stopped; });
}

bool SequenceScheduler::IsRunning(const Component& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->stopped && e->owner.GetObject() == &owner && e->name == name;
  });
}

template <class Ready>
void SequenceScheduler::ResumeReady(Ready ready) {
  // Entries are unique_ptrs, so collected pointers stay valid while the list grows; ones
  // stopped meanwhile are skipped. Conditions are game code too, so the list may change
  // while they are asked: it is walked by index, and nothing is swept until the end.
  ++busy_;
  std::vector<SequenceEntry*> due;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (SequenceEntry* e = entries_[i].get();
        !e->stopped && !e->running && e->wait.kind != WaitKind::None && ready(*e))
      due.push_back(e);
  // The list is in starting order, which differs once waits have different lengths: an older
  // sequence now holding ticket 5 resumes after a younger one holding 2.
  std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->ticket < b->ticket; });
  for (SequenceEntry* e : due)
    if (!e->stopped) Resume(*e);
  --busy_;
  Sweep();
}

void SequenceScheduler::ResumeFrameWaits() {
  const std::uint64_t frame = time_.FrameCount();
  ResumeReady([&](SequenceEntry& e) {
    // A wait begun in frame 10 is first looked at in frame 11, so even WaitSeconds(0) lets a frame
    // pass.
    if (e.waitFrame >= frame) return false;
    switch (e.wait.kind) {
      case WaitKind::Frame: return true;
      case WaitKind::ScaledSeconds: return time_.ScaledTime() >= e.deadline;
      case WaitKind::RealSeconds: return time_.RealTime() >= e.deadline;
      case WaitKind::Until: return !e.wait.until || e.wait.until();
      default: return false;
    }
  });
}

void SequenceScheduler::ResumeEndOfFrame() {
  // With nextTicket_ at 8, tickets up to 7 qualify; a sequence that waits for the end of the frame
  // again while resuming gets 8 or more and stays for the next call.
  const std::uint64_t before = nextTicket_;
  ResumeReady([&](SequenceEntry& e) { return e.wait.kind == WaitKind::EndOfFrame && e.ticket < before; });
}

void SequenceScheduler::ResumePhysicsStep() {
  const std::uint64_t before = nextTicket_;
  ResumeReady([&](SequenceEntry& e) { return e.wait.kind == WaitKind::PhysicsStep && e.ticket < before; });
}

}  // namespace kb
