#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_clock.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/core/single_instance_registry.h"
#include "engine/core/template.h"

namespace engine {

enum class Activate { No, Yes };

// Where scenes come from when they are loaded by name (scene files, in the game). Building a
// scene makes its nodes and components without running any step.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Null and a message saying why when the scene does not exist or cannot be built.
  virtual std::unique_ptr<Scene> BuildScene(std::string_view name, std::string& error) = 0;
};

// The layers above the core (input, layout, drawing) hook into the frame here.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput(Engine&) {}
  virtual void OnLayout(Engine&) {}
  virtual void OnDraw(Engine&) {}
  // Unscaled seconds until the system needs a frame of its own accord (a caret's blink);
  // see Engine::NextFrameDue.
  virtual double NextFrameDue(const Engine&) const { return Component::kNothingDue; }
};

// The progress of one asynchronous scene load.
class SceneLoad {
 public:
  explicit SceneLoad(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  bool IsDone() const { return done_; }

 private:
  friend class Engine;
  std::string name_;
  bool done_ = false;
};

// One running game: its scenes, clock, random source and routines.
//
// The frame (Step), in this order:
//   1. the clock advances by the frame's delta (scaled by the time scale);
//   2. scene loads requested in earlier frames finish: the current scenes are unloaded (their
//      nodes destroyed, except those kept across loads) and the new scene's components are
//      created in hierarchy order;
//   3. input (systems' OnInput): pointer events, clicks, keys;
//   4. first-active steps (OnStart) of every component that became active since, including
//      those created in this frame's earlier phases;
//   5. per-frame steps (OnUpdate), kept-across-loads scene first, then scenes in load order,
//      depth-first; a component created during this phase waits for the next frame;
//   6. routines, in the order they were started;
//   7. end-of-frame destruction: destroyed nodes and components get OnDisable and OnDestroy
//      and are freed; handles to them read null from here on;
//   8. layout, then drawing (systems' OnLayout, OnDraw).
class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  GameClock& Clock() { return clock_; }
  const GameClock& Clock() const { return clock_; }
  Random& Rng() { return random_; }
  RoutineScheduler& Routines() { return routines_; }
  Services& GetServices() { return services_; }
  // The registered single instances of this engine (single_instance.h).
  SingleInstanceRegistry& SingleInstances() { return singleInstances_; }
  const SingleInstanceRegistry& SingleInstances() const { return singleInstances_; }
  // Shorthand for GetServices().Find<T>(): null when the program provides no such service.
  template <class T>
  T* Service() const {
    return services_.Find<T>();
  }

  void Step(double delta);
  // How many components the last update phase went through: the live ones whose class has a
  // per-frame step (or has not yet shown that it has none).
  std::size_t UpdateListSize() const { return updateList_.size(); }
  // After a frame: unscaled seconds until the game needs its next frame if no input arrives
  // and nothing is drawn differently. 0 unless the last frame was quiet (nothing loaded,
  // started or destroyed, no routine ran): what a frame changed, a per-frame step may react
  // to in the next. Otherwise the nearest of the routines' time waits (0 when one waits for
  // the next frame), the per-frame steps' NextUpdateDue and the systems' NextFrameDue;
  // Component::kNothingDue when nothing is due. A loop that sleeps that long steps the next
  // frame with all the time slept, so game time runs as with a frame every 1/60 s.
  double NextFrameDue() const;

  // Scenes.
  Scene& PersistentScene() { return *persistent_; }
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return scenes_; }
  Scene* ActiveScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }
  // Adds a built scene at once (start-up, tests): its active components are created now, their
  // first-active steps run in the next frame.
  Scene& AddScene(std::unique_ptr<Scene> scene);
  Scene& CreateScene(std::string name);
  void SetSceneSource(SceneSource* source) { source_ = source; }
  // Replaces the loaded scenes with the named one, at the start of a later frame. An unknown or
  // broken scene is an error line and no change; the result is then null.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(std::string_view name);

  // Objects.
  // How many copies deep code may make copies of templates (SceneNode::CopyDepth): far more
  // than any screen needs (a panel copied by the scene, its bubbles copied by the panel), and
  // few enough that a template whose components copy it again stops long before memory runs
  // out. A copy past it is an error line naming the template and an empty, inactive node.
  static constexpr int kMaxCopyDepth = 8;
  SceneNode& Instantiate(const Template& source, SceneNode& parent,
                         Activate activate = Activate::Yes);
  void Destroy(SceneNode& node);
  void Destroy(Component& component);
  void KeepAcrossLoads(SceneNode& node);

  // Among the active nodes of all loaded scenes: kept-across-loads scene first, then by scene
  // order, depth-first.
  template <class T>
  T* FindFirst() const;
  // A node by path from the top of a loaded scene, in the same scene order.
  SceneNode* FindNode(std::string_view path) const;

  void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
  void RemoveSystem(EngineSystem& system) { std::erase(systems_, &system); }

 private:
  friend class Component;
  friend class SceneNode;
  friend class RoutineScheduler;

  // While it lives, `node` is the one whose component's step runs: copies made now are one
  // deeper than the copy it sits in. Nests: the step of a component created meanwhile acts for
  // its own node, then this one's comes back.
  class ActingScope {
   public:
    ActingScope(Engine* engine, const SceneNode* node)
        : engine_(engine), saved_(engine ? engine->acting_ : nullptr) {
      if (engine_) engine_->acting_ = node;
    }
    ~ActingScope() {
      if (engine_) engine_->acting_ = saved_;
    }
    ActingScope(const ActingScope&) = delete;
    ActingScope& operator=(const ActingScope&) = delete;

   private:
    Engine* engine_;
    const SceneNode* saved_;
  };

  struct PendingLoad {
    std::unique_ptr<Scene> scene;
    std::shared_ptr<SceneLoad> progress;
    std::uint64_t requestFrame;
  };

  std::vector<Scene*> SceneOrder() const;
  // The list of per-frame steps is made again before the next update phase: a component that
  // may have one came or went, or the tree's order changed.
  void UpdatesChanged() { updateListValid_ = false; }
  // `component`'s class turned out to have no per-frame step of its own.
  void NoteWithoutUpdate(const Component& component);
  void CollectUpdates(const SceneNode& node);
  void QueueStart(Component& component);
  void RunPendingStarts();
  void RunUpdates();
  void RunDestruction();
  void FinishSceneLoads();
  void DestroyNow(SceneNode& node);
  void DestroyNow(Component& component);

  GameClock clock_;
  Random random_;
  Services services_;
  SingleInstanceRegistry singleInstances_{*this};
  RoutineScheduler routines_{clock_};
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<PendingLoad> pendingLoads_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<SceneNode>> pendingNodeDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  // The live components whose class may have a per-frame step, in update order; made again
  // only when it may have changed, so a frame costs nothing for the many that have none.
  std::vector<Component*> updateList_;
  bool updateListValid_ = false;
  std::unordered_set<std::type_index> typesWithoutUpdate_;
  std::vector<EngineSystem*> systems_;
  std::vector<EngineSystem*> stepSystems_;
  SceneSource* source_ = nullptr;
  // The last frame loaded, started and destroyed nothing and ran no routine.
  bool quiet_ = false;
  const SceneNode* acting_ = nullptr;  // ActingScope
};

namespace detail {
template <class T>
T* FindFirstIn(const SceneNode& node) {
  if (!node.ActiveInHierarchy()) return nullptr;
  if (T* found = node.GetComponent<T>()) return found;
  for (const auto& child : node.Children())
    if (T* found = FindFirstIn<T>(*child)) return found;
  return nullptr;
}
}  // namespace detail

template <class T>
T* Engine::FindFirst() const {
  for (Scene* scene : SceneOrder())
    for (const auto& top : scene->Root().Children())
      if (T* found = detail::FindFirstIn<T>(*top)) return found;
  return nullptr;
}

}  // namespace engine
