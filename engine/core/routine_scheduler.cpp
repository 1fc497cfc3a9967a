#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  const auto task = task_.lock();
  return task && !task->finished && !task->cancelled;
}

RoutineScheduler::~RoutineScheduler() {
  // Owners are not touched here, so their routine counts stay as they were.
  for (auto& task : tasks_) task->root.Reset();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine) return {};
  auto task = std::make_shared<RoutineTask>();
  task->scheduler = this;
  task->owner = owner;
  task->leaf = routine.GetHandle();
  // The awaiters find the task through the promise, so it must be set before the first resume.
  routine.GetHandle().promise().task = task.get();
  task->root = std::move(routine);
  if (owner) ++owner->routineCount_;
  tasks_.push_back(task);
  Resume(*task);
  if (!ticking_) Compact();
  return RoutineHandle(task);
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.wait = RoutineWait::None;
  ++resumes_;
  ++task.running;
  // What the routine copies counts from its owner's node, as in the owner's own steps.
  Engine* engine = task.owner && task.owner->HasEngine() ? &task.owner->GetEngine() : nullptr;
  const Engine::ActingScope acting(engine, engine ? &task.owner->Node() : nullptr);
  task.leaf.resume();
  --task.running;
  if (task.running == 0 && (task.finished || task.cancelled)) Cancel(task);
}

void RoutineScheduler::Cancel(RoutineTask& task) {
  task.cancelled = true;
  // A frame that is executing right now cannot be destroyed; the resume that is under way
  // destroys it when the routine next suspends.
  if (task.running > 0) return;
  // The root is emptied once, so a repeated Cancel does not lower the count again.
  if (task.root) {
    task.root.Reset();
    task.leaf = {};
    if (task.owner) --task.owner->routineCount_;
  }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (const auto task = handle.task_.lock()) Cancel(*task);
  if (!ticking_) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  // Index loop: cancelling may run destructors that start or stop other routines.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    // A copy of the pointer keeps the task alive even if the list changes during the call.
    const auto task = tasks_[i];
    if (task->owner == owner && !task->cancelled) Cancel(*task);
  }
  if (!ticking_) Compact();
}

void RoutineScheduler::Tick() {
  ticking_ = true;
  const std::uint64_t frame = Frame();
  const double now = Now();
  // Routines started during this phase are appended; they have suspended in this frame and so
  // are not resumed until the next one.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    const auto task = tasks_[i];
    // A routine that suspended in frame 7 is passed over for the rest of frame 7, even if its wait
    // was zero seconds, and can go on in frame 8 at the earliest.
    if (task->cancelled || task->finished || task->suspendFrame >= frame) continue;
    const bool ready =
        task->wait == RoutineWait::Frame ||
        (task->wait == RoutineWait::Time && GameClock::Reached(now, task->wakeTime));
    if (ready) Resume(*task);
  }
  ticking_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(tasks_, [](const std::shared_ptr<RoutineTask>& task) {
    return (task->cancelled || task->finished) && task->running == 0 && !task->root;
  });
}

double RoutineScheduler::NextWake() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& task : tasks_) {
    if (task->cancelled || task->finished) continue;
    if (task->wait == RoutineWait::Frame) return Now();
    if (task->wait == RoutineWait::Time) next = std::min(next, task->wakeTime);
  }
  return next;
}

std::size_t RoutineScheduler::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(
      tasks_.begin(), tasks_.end(),
      [](const auto& task) { return !task->cancelled && !task->finished; }));
}

}  // namespace engine
