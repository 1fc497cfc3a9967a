#pragma once

#include "engine/core/coroutine.h"
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_clock.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class RoutineScheduler;

enum class RoutineWait { None, Time, Frame };

// One started routine and everything the scheduler needs to resume it. Children run inside
// their parent's task: `leaf` is whichever frame of the chain is suspended now.
struct RoutineTask {
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Routine root;
  coro::coroutine_handle<> leaf;
  RoutineWait wait = RoutineWait::None;
  double wakeTime = 0.0;
  std::uint64_t suspendFrame = 0;
  int running = 0;  // depth of resumes on the stack; frames are never destroyed while > 0
  bool finished = false;
  bool cancelled = false;
};

// A handle to a started routine, for stopping that one routine. Empty once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
  bool IsRunning() const;

 private:
  friend class RoutineScheduler;
  std::weak_ptr<RoutineTask> task_;
};

// Resumes the routines of one engine, once per frame, in the order they were started.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameClock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);

  // The routine phase of a frame.
  void Tick();

  std::size_t ActiveCount() const;
  // How many times a routine ran so far (started or resumed): a frame that moved none of them
  // changed nothing through them.
  std::uint64_t Resumes() const { return resumes_; }
  // The game time at which the next routine is due: now when one waits for the next frame,
  // infinity when none waits for the scheduler.
  double NextWake() const;
  double Now() const { return clock_.Time(); }
  std::uint64_t Frame() const { return clock_.FrameCount(); }

 private:
  void Resume(RoutineTask& task);
  void Cancel(RoutineTask& task);
  void Compact();

  const GameClock& clock_;
  std::vector<std::shared_ptr<RoutineTask>> tasks_;
  bool ticking_ = false;
  std::uint64_t resumes_ = 0;
};

}  // namespace engine
