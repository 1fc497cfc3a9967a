#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

class Engine;
class SceneNode;

// A behaviour attached to one scene node. The engine calls its steps:
//   OnCreate   once, when its node is first active in hierarchy (also if the component is
//              disabled);
//   OnEnable / OnDisable on every change of "node active in hierarchy and component enabled";
//   OnStart    once, before its first OnUpdate, never inside the call that created it;
//   OnUpdate   every frame while active and enabled (only for classes that override it: the
//              engine keeps a list of those, so a class without one costs nothing per frame);
//   OnDestroy  when it is destroyed, if it was ever created.
// Its routines end when its node is deactivated or destroyed (not when it is merely disabled).
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneNode& Node() const { return *node_; }
  // The engine of the node's scene; only valid while the node is in a loaded scene.
  Engine& GetEngine() const;
  bool HasEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyRequested() const { return destroyRequested_; }

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;

  // An answer of NextUpdateDue: the step has nothing of its own to do until something else
  // happens in a frame.
  static constexpr double kNothingDue = std::numeric_limits<double>::infinity();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // The base class's step is never called twice for the same class: the first call tells the
  // engine that the class does not override it, and from then on it is left out of the frame.
  // An override must therefore not call Component::OnUpdate().
  virtual void OnUpdate();
  // Asked after a frame in which nothing else happened (no input, no routine ran, nothing was
  // created, started or destroyed, nothing drawn changed): in how many unscaled seconds the
  // per-frame step would next do something, so that a frame loop may sleep that long. 0, the
  // safe default, needs every frame. A step that only follows changes made elsewhere answers
  // kNothingDue; one that waits for a time (a clock's next minute) answers the time until then.
  // Game time is unaffected: the frame after a sleep is stepped with all the time slept.
  virtual double NextUpdateDue() const { return 0.0; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneNode;
  friend class Engine;
  friend class RoutineScheduler;

  // Brings the steps in line with "node active in hierarchy"; called by the node.
  void SyncActivation(bool nodeActive);
  // Whether the engine's list of per-frame steps may have to change when this one comes or goes.
  bool MayUpdate() const { return updateKind_ != UpdateKind::None; }

  // Whether the class overrides OnUpdate, as far as the engine has found out.
  enum class UpdateKind : std::uint8_t { Unknown, None };

  SceneNode* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool destroyed_ = false;  // OnDestroy has run
  UpdateKind updateKind_ = UpdateKind::Unknown;
  int routineCount_ = 0;
};

}  // namespace engine

#include "engine/core/scene_node.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return node_->GetComponent<T>();
}

}  // namespace engine
