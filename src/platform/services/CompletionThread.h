#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ringside {

// The services' completion thread: asynchronous operations finish and their
// continuations run here, never on the main thread. It starts with the first work.
//
// Work is scheduled with a due time on the engine's real clock and is held until Pump()
// releases it. The installer pumps at the start of every frame while work is held, and
// in synchronised mode Pump returns only once the thread has run everything released
// (continuations included). That frame start is the one synchronisation point of the
// stand-in: a completion requested in one frame has run, on this thread, before the next
// frame's work begins, so scripts see the same log order at every run.
class CompletionThread : public std::enable_shared_from_this<CompletionThread> {
 public:
  using Job = std::function<void()>;
  // Called (from any thread) when work is held and no pump is on its way.
  using Wake = std::function<void()>;

  explicit CompletionThread(Wake wake = nullptr);
  ~CompletionThread();
  CompletionThread(const CompletionThread&) = delete;
  CompletionThread& operator=(const CompletionThread&) = delete;

  // From the completion thread itself, work due by the current pump runs on it right
  // after the current job; everything else waits for a pump.
  void Schedule(double due, Job job);
  // Releases the work due at `now`; with `wait`, returns once the thread is idle.
  // Returns how many jobs are still held (due later).
  std::size_t Pump(double now, bool wait);
  // Ends the thread; held and queued work is dropped, later work is ignored.
  void Stop();

  bool OnThisThread() const { return std::this_thread::get_id() == threadId_.load(); }
  // The time of the latest pump: "now" for work scheduled from the completion thread.
  double PumpTime() const;
  std::size_t Held() const;

 private:
  struct HeldJob {
    double due;
    std::uint64_t order;
    Job job;
  };
  void Run();

  Wake wake_;
  mutable std::mutex mutex_;
  std::condition_variable workReady_;
  std::condition_variable idle_;
  std::vector<HeldJob> held_;
  std::deque<Job> ready_;
  std::uint64_t nextOrder_ = 0;
  double pumpTime_ = 0;
  bool running_ = false;
  bool wakePending_ = false;
  bool stopping_ = false;
  std::thread thread_;
  std::atomic<std::thread::id> threadId_{};
};

}  // namespace ringside
