#include "engine/core/component.h"

#include <cassert>

#include "engine/core/engine.h"
#include "engine/core/tree_revision.h"

namespace engine {

Engine& Component::GetEngine() const {
  assert(node_ && node_->engine_);
  return *node_->engine_;
}

bool Component::HasEngine() const { return node_ && node_->engine_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  TreeRevision::Bump();
  if (!node_) return;
  // Enabling can run a creation step still pending on an active node.
  const SingleInstanceRegistry::CreationPass pass(node_->engine_);
  SyncActivation(node_->activeInHierarchy_);
}

bool Component::IsActiveAndEnabled() const { return live_; }

void Component::SyncActivation(bool nodeActive) {
  const Engine::ActingScope acting(node_ ? node_->engine_ : nullptr, node_);
  if (nodeActive && !created_) {
    created_ = true;
    OnCreate();
    nodeActive = node_->activeInHierarchy_;  // OnCreate may have deactivated its own node
  }
  const bool shouldLive = nodeActive && enabled_ && created_;
  if (shouldLive != live_ && MayUpdate() && node_->engine_) node_->engine_->UpdatesChanged();
  if (shouldLive && !live_) {
    live_ = true;
    OnEnable();
    if (live_ && !started_ && !startQueued_ && node_->engine_) {
      startQueued_ = true;
      node_->engine_->QueueStart(*this);
    }
  } else if (!shouldLive && live_) {
    live_ = false;
    OnDisable();
  }
  if (!nodeActive) StopAllRoutines();
}

void Component::OnUpdate() {
  // Reached only through a class that does not override the step.
  updateKind_ = UpdateKind::None;
  if (HasEngine()) GetEngine().NoteWithoutUpdate(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Like a disabled object, an inactive one cannot start routines: they would never be resumed.
  if (!node_ || !node_->engine_ || !node_->activeInHierarchy_) return {};
  return node_->engine_->Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (HasEngine()) GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (routineCount_ > 0 && HasEngine()) GetEngine().Routines().StopAll(this);
}

}  // namespace engine
