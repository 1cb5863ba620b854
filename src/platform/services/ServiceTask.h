#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/services/CompletionThread.h"

namespace ringside {

// How an asynchronous service operation ended.
enum class TaskStatus { Pending, Canceled, Faulted, Completed };

// The value of an operation that gives none.
struct NoValue {};

template <class T>
class TaskSource;

// The handle of an asynchronous service operation. It ends canceled, faulted or completed
// (ran to the end with a result); continuations run on the services' completion thread.
// Copies share the one operation; every member is safe from any thread.
template <class T = void>
class ServiceTask {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, NoValue, T>;

  ServiceTask() = default;  // no operation: reads as canceled

  TaskStatus Status() const {
    if (!state_) return TaskStatus::Canceled;
    std::lock_guard lock(state_->mutex);
    return state_->status;
  }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  // Ended, in any of the three ways.
  bool IsCompleted() const { return Status() != TaskStatus::Pending; }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }

  // The result of a completed operation; throws std::logic_error otherwise.
  Value Result() const {
    if (!state_) throw std::logic_error("no operation");
    std::lock_guard lock(state_->mutex);
    if (state_->status != TaskStatus::Completed)
      throw std::logic_error("the operation did not complete: " + state_->error);
    return *state_->value;
  }
  // Why a faulted operation failed.
  std::string Error() const {
    if (!state_) return {};
    std::lock_guard lock(state_->mutex);
    return state_->error;
  }

  // Runs `next(task)` on the completion thread once this operation has ended, and gives
  // the operation of that run: completed with its result, or faulted with what it threw.
  template <class F>
  auto ContinueWith(F next) const {
    using R = std::invoke_result_t<F&, const ServiceTask&>;
    TaskSource<R> source(state_ ? state_->thread : std::weak_ptr<CompletionThread>());
    ServiceTask<R> result = source.Task();
    auto run = [source, next = std::move(next)](const ServiceTask& self) mutable {
      try {
        if constexpr (std::is_void_v<R>) {
          next(self);
          source.SetResult();
        } else {
          source.SetResult(next(self));
        }
      } catch (const std::exception& e) {
        source.SetError(e.what());
      } catch (...) {
        source.SetError("unknown error");
      }
    };
    if (!state_) return result;
    std::unique_lock lock(state_->mutex);
    if (state_->status == TaskStatus::Pending) {
      state_->continuations.push_back(std::move(run));
      return result;
    }
    lock.unlock();
    Dispatch(state_, std::move(run));
    return result;
  }

 private:
  friend class TaskSource<T>;
  struct State {
    std::mutex mutex;
    TaskStatus status = TaskStatus::Pending;
    std::optional<Value> value;
    std::string error;
    // Held without the task itself, so a never-ended operation leaves no cycle.
    std::vector<std::function<void(const ServiceTask&)>> continuations;
    std::weak_ptr<CompletionThread> thread;
  };

  static void Dispatch(const std::shared_ptr<State>& state,
                       std::function<void(const ServiceTask&)> continuation) {
    auto thread = state->thread.lock();
    if (!thread) return;  // the services have shut down: nothing runs any more
    double now = thread->OnThisThread() ? thread->PumpTime() : 0.0;
    thread->Schedule(now, [task = ServiceTask(state), continuation = std::move(continuation)] {
      continuation(task);
    });
  }

  explicit ServiceTask(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// The producing side of an operation: the service ends it exactly once.
template <class T = void>
class TaskSource {
 public:
  using Value = typename ServiceTask<T>::Value;

  explicit TaskSource(std::weak_ptr<CompletionThread> thread)
      : state_(std::make_shared<typename ServiceTask<T>::State>()) {
    state_->thread = std::move(thread);
  }

  ServiceTask<T> Task() const { return ServiceTask<T>(state_); }

  template <class... V>
  void SetResult(V&&... value) {
    End(TaskStatus::Completed, {}, Value{std::forward<V>(value)...});
  }
  void SetCanceled() { End(TaskStatus::Canceled, {}, std::nullopt); }
  void SetError(std::string error) { End(TaskStatus::Faulted, std::move(error), std::nullopt); }

 private:
  void End(TaskStatus status, std::string error, std::optional<Value> value) {
    std::vector<std::function<void(const ServiceTask<T>&)>> continuations;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status != TaskStatus::Pending) return;
      state_->status = status;
      state_->error = std::move(error);
      state_->value = std::move(value);
      continuations.swap(state_->continuations);
    }
    for (auto& next : continuations) ServiceTask<T>::Dispatch(state_, std::move(next));
  }

  std::shared_ptr<typename ServiceTask<T>::State> state_;
};

}  // namespace ringside
