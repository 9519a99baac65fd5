#pragma once
// Network jobs run off the main thread, one at a time in the order they were posted; each
// job's result is handed back to the main thread in a later frame. The frame loop never waits
// on the network: a slow server only makes its answer arrive later.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/scene/World.h"

namespace kb {

class NetWorker final : public WorldService {
 public:
  // What runs on the main thread once a job is done.
  using Delivery = std::function<void()>;
  // Runs on the worker; must not touch the world. Its delivery may (check your references:
  // the object that asked may be gone by then).
  using Job = std::function<Delivery()>;

  explicit NetWorker(World& world);
  // Waits for the job in progress (every job has its own time-out); jobs not started are
  // dropped with their deliveries.
  ~NetWorker() override;
  NetWorker(const NetWorker&) = delete;
  NetWorker& operator=(const NetWorker&) = delete;

  void Post(Job job);
  // Runs the deliveries of finished jobs; the world calls it once a frame.
  void Deliver();
  // No job waiting, running or waiting for its delivery.
  bool Idle() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Delivery> done_;
  int running_ = 0;
  bool stopping_ = false;
  // Started with the first job: a game that never goes online never makes the thread.
  std::thread thread_;
};

}  // namespace kb
