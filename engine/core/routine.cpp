#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

coro::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  RoutineTask* task = parent.promise().task;
  child.promise().task = task;
  child.promise().continuation = parent;
  if (task) task->leaf = child;
  return child;  // the child runs at once, up to its first wait
}

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  if (promise.continuation) {
    if (promise.task) promise.task->leaf = promise.continuation;
    return promise.continuation;
  }
  if (promise.task) {
    promise.task->finished = true;
    promise.task->leaf = {};
  }
  return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  // A failing routine ends (its parent goes on, as if it had finished) rather than taking the
  // whole game down; the log says why.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine stopped with an error: ") + e.what());
  } catch (...) {
    Log::Error("A routine stopped with an unknown error.");
  }
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const noexcept {
  RoutineTask* task = handle.promise().task;
  if (!task) return;
  task->leaf = handle;
  task->wait = RoutineWait::Time;
  task->wakeTime = task->scheduler->Now() + seconds;
  task->suspendFrame = task->scheduler->Frame();
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
  RoutineTask* task = handle.promise().task;
  if (!task) return;
  task->leaf = handle;
  task->wait = RoutineWait::Frame;
  task->suspendFrame = task->scheduler->Frame();
}

}  // namespace engine
