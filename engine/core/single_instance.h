#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine {

// What a newcomer does when its class already has a live registered instance.
enum class NewcomerRule {
  // Destroys its own object and stops its creation step.
  DestroyAndStop,
  // Destroys its own object and stops, only when the registered instance is alive and is a
  // different component. A creation step runs once per component, so this acts as
  // DestroyAndStop; the two are kept apart because the game's design tells them apart.
  DestroyIfOtherAlive,
  // Destroys its own object but completes its creation step, so what that step does to its
  // scene's controls (positioning a slider, attaching its handler) is done all the same.
  DestroyAndFinishCreation,
};

// Whether the registered instance outlives the scene that brought it.
enum class Lifetime { WithScene, AcrossLoads };

// What the registered instance learns from a newcomer that stood down.
struct HandOver {
  const Component& newcomer;  // on its way out; its fields can still be read
  // The instance's fields that now hold the newcomer's values, their own having died with an
  // earlier scene or never been set.
  std::vector<std::string> adoptedFields;

  bool Adopted(std::string_view field) const;
  bool AdoptedAny() const { return !adoptedFields.empty(); }
};

// The part of SingleInstance<T> that does not depend on T.
class SingleInstanceBase : public Component {
 public:
  // A newcomer that found a live registered instance: its object is hidden at once (it takes
  // no further steps) and destroyed at the end of the frame.
  bool IsStandingDown() const { return standingDown_; }

 protected:
  // The hand-over hook: called once on the registered instance after a newcomer stood down,
  // its references adopted and everything that named it redirected here.
  virtual void OnHandOver(const HandOver& handOver) { (void)handOver; }

 private:
  friend class SingleInstanceRegistry;
  bool standingDown_ = false;
};

// A component class with one registered instance per engine.
//
// How to make a manager a single instance:
//   1. Derive from it:  class Inbox final : public engine::SingleInstance<Inbox> { ... };
//      Others reach it with Inbox::Instance(engine) (null when there is none), or with
//      Inbox::Need(engine, "FlowAppsState") where they cannot do their step without it: that
//      one logs "FlowAppsState skipped: there is no Inbox." and returns null. Never keep the
//      pointer past the call; a later scene may bring another.
//   2. Claim first thing in the creation step, with the design's rule for the class:
//        void Inbox::OnCreate() {
//          if (!ClaimInstance(engine::NewcomerRule::DestroyAndStop, engine::Lifetime::AcrossLoads))
//            return;
//          ... what the registered instance does once ...
//        }
//      A newcomer that stands down has its object hidden and destroyed; it never gets its
//      first-active, per-frame or disable steps, so those need no guard.
//   3. The hand-over is the platform's: once the activation that brought the newcomer has
//      created all its components, each reference field of the instance that reads null (its
//      panel died with the earlier scene) takes the newcomer's value; every control event,
//      run-time method listener and component reference in the loaded scenes that names the
//      newcomer names the instance instead (so a click bound in the new scene reaches it); then
//      OnHandOver runs once. This needs the fields and methods registered for scene data, and a
//      FieldRewriter among the engine's services (the game host provides it).
//   4. Override OnHandOver to redo on the adopted controls what the creation and first-active
//      steps did once on the old ones: attach handlers to adopted sliders (after positioning
//      them), refresh labels and badges. handOver.Adopted("field") tells which were replaced.
//      A run-time listener added as a plain function cannot be redirected; add listeners as
//      (this, &Class::Method).
//   5. Per-frame steps of an instance kept across loads must read its references through Ref
//      and skip what has died: between two scenes, or in a scene without those controls, they
//      read null.
template <class T>
class SingleInstance : public SingleInstanceBase {
 public:
  static T* Instance(const Engine& engine) { return engine.SingleInstances().Find<T>(); }
  static T* Need(const Engine& engine, std::string_view user) {
    return engine.SingleInstances().Need<T>(user);
  }

 protected:
  // Registers this component as the instance (keeping its object across loads if asked), or,
  // when a live one is registered, stands down. Returns whether the creation step goes on: true
  // for the registered instance, and for a newcomer under DestroyAndFinishCreation.
  bool ClaimInstance(NewcomerRule rule, Lifetime lifetime) {
    return GetEngine().SingleInstances().Claim(*this, typeid(T), rule, lifetime);
  }
};

}  // namespace engine
