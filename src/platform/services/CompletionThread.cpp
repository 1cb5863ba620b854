/*
 * Moves jobs from held_, in order of due time, to ready_ and runs them one at a time on a single
 * thread. Schedule fills held_, Pump releases what is due, and Run takes from the front of ready_;
 * mutex_ guards both queues and the flags. wakePending_ keeps wake_ to one call until the next
 * Pump clears it, and wake_ is called after unlocking, so it may call back in.
 */
#include "platform/services/CompletionThread.h"

#include <algorithm>

namespace ringside {

CompletionThread::CompletionThread(Wake wake) : wake_(std::move(wake)) {}

CompletionThread::~CompletionThread() { Stop(); }

void CompletionThread::Schedule(double due, Job job) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // A continuation that is already due skips held_. The job scheduling it still has running_
    // set, so a waiting Pump cannot see the thread idle before the continuation has run too.
    if (OnThisThread() && due <= pumpTime_) {
      ready_.push_back(std::move(job));
      workReady_.notify_one();
      return;
    }
    if (!thread_.joinable()) {
      thread_ = std::thread([this] { Run(); });
      threadId_ = thread_.get_id();
    }
    held_.push_back({due, nextOrder_++, std::move(job)});
    if (!wakePending_) wake = wakePending_ = true;
  }
  if (wake && wake_) wake_();
}

std::size_t CompletionThread::Pump(double now, bool wait) {
  std::unique_lock lock(mutex_);
  wakePending_ = false;
  if (stopping_) return 0;
  // Time does not go back: Pump(5) after Pump(8) still releases work due by 8.
  pumpTime_ = std::max(pumpTime_, now);
  std::stable_sort(held_.begin(), held_.end(), [](const HeldJob& a, const HeldJob& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  auto firstLater = std::find_if(held_.begin(), held_.end(),
                                 [this](const HeldJob& h) { return h.due > pumpTime_; });
  for (auto it = held_.begin(); it != firstLater; ++it) ready_.push_back(std::move(it->job));
  held_.erase(held_.begin(), firstLater);
  if (!ready_.empty()) workReady_.notify_one();
  if (wait) idle_.wait(lock, [this] { return stopping_ || (ready_.empty() && !running_); });
  std::size_t stillHeld = held_.size();
  bool wake = stillHeld > 0 && !wakePending_;
  if (wake) wakePending_ = true;
  lock.unlock();
  if (wake && wake_) wake_();
  return stillHeld;
}

void CompletionThread::Stop() {
  std::vector<HeldJob> dropHeld;
  std::deque<Job> dropReady;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
    dropHeld.swap(held_);
    dropReady.swap(ready_);
    workReady_.notify_all();
    idle_.notify_all();
  }
  // Joined after unlocking, because Run needs the mutex to see stopping_ and leave.
  if (thread_.joinable() && !OnThisThread()) thread_.join();
}

double CompletionThread::PumpTime() const {
  std::lock_guard lock(mutex_);
  return pumpTime_;
}

std::size_t CompletionThread::Held() const {
  std::lock_guard lock(mutex_);
  return held_.size();
}

void CompletionThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    workReady_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
    if (stopping_) break;
    Job job = std::move(ready_.front());
    ready_.pop_front();
    running_ = true;
    lock.unlock();
    try {
      job();
    } catch (...) {
      // Tasks keep their own errors; a bare job that throws must not end the thread.
    }
    // Captures are destroyed while the mutex is free, since their destructors may call Schedule,
    // and before running_ clears, so an idle thread holds no finished job.
    job = nullptr;
    lock.lock();
    running_ = false;
    if (ready_.empty()) idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

}  // namespace ringside
