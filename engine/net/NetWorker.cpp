/*
 * Passes jobs through a queue to one worker thread and their results back. Post queues a job and
 * starts the thread on first use, Run takes jobs from the front and stores what they return, and
 * Deliver runs those results from the world's frame hook. mutex_ guards both queues, the running
 * count and the stop flag.
 */
#include "engine/net/NetWorker.h"

#include <curl/curl.h>

#include <utility>

namespace kb {

namespace {
// libcurl's global set-up is not thread-safe: do it once, before the first worker starts.
void InitCurlOnce() {
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}
}  // namespace

NetWorker::NetWorker(World& world) {
  world.AddFrameHook([this] { Deliver(); });
}

NetWorker::~NetWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void NetWorker::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) {
      InitCurlOnce();
      thread_ = std::thread([this] { Run(); });
    }
  }
  wake_.notify_one();
}

void NetWorker::Deliver() {
  // Swapped out so that deliveries run without the lock and may call Post themselves.
  std::vector<Delivery> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(done_);
  }
  for (Delivery& delivery : ready)
    if (delivery) delivery();
}

bool NetWorker::Idle() const {
  std::lock_guard lock(mutex_);
  return jobs_.empty() && running_ == 0 && done_.empty();
}

void NetWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    // Unlocked while the job runs, so Post and Deliver need not wait for the network.
    lock.unlock();
    Delivery delivery = job();
    lock.lock();
    --running_;
    if (!stopping_) done_.push_back(std::move(delivery));
  }
}

}  // namespace kb
