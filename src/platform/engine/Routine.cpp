/*
 * Each wait suspends its coroutine by giving the engine the routine's id from the promise, either
 * with a clock and a duration or with a condition to poll.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"

namespace ringside {

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
  handle.promise().engine->WaitRoutine(handle.promise().id, Clock::Game, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
  handle.promise().engine->WaitRoutine(handle.promise().id, Clock::Real, seconds);
}

// Moves the condition out of the awaiter, which must not test it again afterwards.
void WaitUntil::await_suspend(Routine::Handle handle) {
  handle.promise().engine->PollRoutine(handle.promise().id, std::move(condition));
}

void NextFrame::await_suspend(Routine::Handle handle) const {
  handle.promise().engine->PollRoutine(handle.promise().id, [] { return true; });
}

}  // namespace ringside
