#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/tree_revision.h"

namespace engine {

Engine::Engine(std::uint64_t seed)
    : random_(seed), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  persistent_->Root().AttachTo(this);
  persistent_->Root().Propagate();
}

Engine::~Engine() {
  // Quitting: every component gets its disable and destroy steps, newest scene first.
  auto destroyAll = [this](Scene& scene) {
    while (scene.Root().ChildCount() > 0) DestroyNow(scene.Root().Child(scene.Root().ChildCount() - 1));
  };
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) destroyAll(**it);
  destroyAll(*persistent_);
  scenes_.clear();
  persistent_.reset();
}

void Engine::Step(double delta) {
  clock_.Advance(delta);
  const std::uint64_t resumes = routines_.Resumes();
  const bool busy = !pendingLoads_.empty() || !pendingStarts_.empty() ||
                    !pendingNodeDestroys_.empty() || !pendingComponentDestroys_.empty();
  FinishSceneLoads();
  // The systems of a phase are those there when it began; the copy keeps its memory, so a
  // frame does not allocate.
  stepSystems_ = systems_;
  for (EngineSystem* system : stepSystems_) system->OnInput(*this);
  RunPendingStarts();
  RunUpdates();
  routines_.Tick();
  const bool destroyed = !pendingNodeDestroys_.empty() || !pendingComponentDestroys_.empty();
  RunDestruction();
  const bool quiet = !busy && !destroyed && routines_.Resumes() == resumes &&
                     pendingLoads_.empty() && pendingStarts_.empty();
  quiet_ = quiet;
  stepSystems_ = systems_;
  for (EngineSystem* system : stepSystems_) system->OnLayout(*this);
  stepSystems_ = systems_;
  for (EngineSystem* system : stepSystems_) system->OnDraw(*this);
}

double Engine::NextFrameDue() const {
  // A list made stale in the frame may hold components already freed; it also means some
  // step was switched on or off, which is no quiet frame anyway.
  if (!quiet_ || !updateListValid_) return 0.0;
  double due = Component::kNothingDue;
  const double wake = routines_.NextWake();
  if (wake < Component::kNothingDue) {
    const double scale = clock_.TimeScale();
    if (scale > 0.0) due = std::max(0.0, (wake - clock_.Time()) / scale);
  }
  for (const Component* component : updateList_) {
    if (!component->live_ || !component->started_) continue;
    due = std::min(due, component->NextUpdateDue());
    if (due <= 0.0) return 0.0;
  }
  for (const EngineSystem* system : systems_) due = std::min(due, system->NextFrameDue(*this));
  return std::max(0.0, due);
}

Scene& Engine::AddScene(std::unique_ptr<Scene> scene) {
  Scene& added = *scene;
  scenes_.push_back(std::move(scene));
  UpdatesChanged();
  added.Root().AttachTo(this);
  added.Root().Propagate();
  return added;
}

Scene& Engine::CreateScene(std::string name) {
  return AddScene(std::make_unique<Scene>(std::move(name)));
}

std::shared_ptr<const SceneLoad> Engine::LoadSceneAsync(std::string_view name) {
  if (!source_) {
    Log::Error("Scene '" + std::string(name) + "' cannot be loaded: no scene source.");
    return nullptr;
  }
  std::string error;
  std::unique_ptr<Scene> scene = source_->BuildScene(name, error);
  if (!scene) {
    Log::Error(error);
    return nullptr;
  }
  auto progress = std::make_shared<SceneLoad>(std::string(name));
  pendingLoads_.push_back({std::move(scene), progress, clock_.FrameCount()});
  return progress;
}

void Engine::FinishSceneLoads() {
  // Only loads requested in an earlier frame; one requested during this phase waits.
  std::vector<PendingLoad> ready;
  std::erase_if(pendingLoads_, [&](PendingLoad& load) {
    if (load.requestFrame >= clock_.FrameCount()) return false;
    ready.push_back(std::move(load));
    return true;
  });
  for (PendingLoad& load : ready) {
    std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
    scenes_.clear();
    for (auto& scene : old) {
      std::vector<SceneNode*> tops;
      for (const auto& top : scene->Root().Children()) tops.push_back(top.get());
      for (SceneNode* top : tops)
        if (top->parent_ == &scene->Root()) DestroyNow(*top);
    }
    old.clear();
    AddScene(std::move(load.scene));
    load.progress->done_ = true;
  }
}

SceneNode& Engine::Instantiate(const Template& source, SceneNode& parent, Activate activate) {
  const int depth = (acting_ ? acting_->CopyDepth() : 0) + 1;
  std::unique_ptr<SceneNode> node;
  if (depth > kMaxCopyDepth) {
    // The callers get a node as always; an empty one has no component to copy it again.
    Log::Error("Template '" + source.Name() + "' is not copied: the copy would be " +
               std::to_string(depth) + " copies deep, each made by the one before, and " +
               std::to_string(kMaxCopyDepth) +
               " is the most; a template whose components copy it again never ends");
    node = std::make_unique<SceneNode>();
    node->activeSelf_ = false;
  } else {
    node = source.BuildIn(parent.GetScene());
    if (!node) node = std::make_unique<SceneNode>();
    node->copyDepth_ = depth;
    if (activate == Activate::No) node->activeSelf_ = false;
  }
  node->SetName(source.Name() + "(Clone)");
  return parent.AddChild(std::move(node));
}

void Engine::Destroy(SceneNode& node) {
  if (node.destroyRequested_ || node.sceneOfRoot_) return;
  node.destroyRequested_ = true;
  // Its routines end now: a routine never runs for an owner that is on its way out.
  std::vector<Component*> owners;
  node.GetComponentsInChildren<Component>(owners, IncludeInactive::Yes);
  for (Component* owner : owners) owner->StopAllRoutines();
  pendingNodeDestroys_.emplace_back(&node);
}

void Engine::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  component.StopAllRoutines();
  pendingComponentDestroys_.emplace_back(&component);
}

void Engine::KeepAcrossLoads(SceneNode& node) {
  if (node.GetScene() == persistent_.get() || node.sceneOfRoot_ || !node.parent_) return;
  persistent_->Root().AddChild(node.DetachFromParent());
}

SceneNode* Engine::FindNode(std::string_view path) const {
  for (Scene* scene : SceneOrder())
    if (SceneNode* found = scene->Find(path)) return found;
  return nullptr;
}

std::vector<Scene*> Engine::SceneOrder() const {
  std::vector<Scene*> order;
  order.reserve(scenes_.size() + 1);
  order.push_back(persistent_.get());
  for (const auto& scene : scenes_) order.push_back(scene.get());
  return order;
}

void Engine::QueueStart(Component& component) { pendingStarts_.emplace_back(&component); }

void Engine::RunPendingStarts() {
  // A first-active step may activate more components; they start in this same phase.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (const Ref<Component>& ref : batch) {
      Component* component = ref.Get();
      if (!component) continue;
      component->startQueued_ = false;
      if (component->started_ || !component->live_) continue;
      component->started_ = true;
      const ActingScope acting(this, component->node_);
      component->OnStart();
    }
  }
}

void Engine::NoteWithoutUpdate(const Component& component) {
  typesWithoutUpdate_.insert(std::type_index(typeid(component)));
  updateListValid_ = false;
}

void Engine::CollectUpdates(const SceneNode& node) {
  if (!node.ActiveInHierarchy()) return;
  for (const auto& owned : node.Components()) {
    Component& component = *owned;
    if (!component.IsActiveAndEnabled() || !component.MayUpdate()) continue;
    if (typesWithoutUpdate_.contains(std::type_index(typeid(component)))) {
      component.updateKind_ = Component::UpdateKind::None;
      continue;
    }
    updateList_.push_back(&component);
  }
  for (const auto& child : node.Children()) CollectUpdates(*child);
}

void Engine::RunUpdates() {
  if (!updateListValid_) {
    updateList_.clear();
    for (Scene* scene : SceneOrder()) CollectUpdates(scene->Root());
    updateListValid_ = true;
  }
  // Nothing is freed before the end of the frame, and the list is made again only before this
  // loop, so the pointers stay valid; a component disabled or not yet started by the time its
  // turn comes is passed over. One enabled during the loop waits for the next frame, as before.
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    Component* component = updateList_[i];
    if (component->live_ && component->started_) {
      const ActingScope acting(this, component->node_);
      component->OnUpdate();
    }
  }
}

void Engine::RunDestruction() {
  while (!pendingNodeDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    std::vector<Ref<Component>> components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (const Ref<Component>& ref : components)
      if (Component* component = ref.Get()) DestroyNow(*component);
    std::vector<Ref<SceneNode>> nodes = std::move(pendingNodeDestroys_);
    pendingNodeDestroys_.clear();
    for (const Ref<SceneNode>& ref : nodes)
      if (SceneNode* node = ref.Get()) DestroyNow(*node);
  }
}

void Engine::DestroyNow(SceneNode& node) {
  node.destroyRequested_ = true;
  // Deactivating first gives every component its disable step (and stops its routines)
  // before any destroy step runs.
  node.Propagate();
  node.RunDestroySteps();
  if (node.parent_) {
    std::unique_ptr<SceneNode> owned = node.DetachFromParent();
    owned.reset();
  }
}

void Engine::DestroyNow(Component& component) {
  component.destroyRequested_ = true;
  if (component.live_) {
    if (component.MayUpdate()) UpdatesChanged();
    component.live_ = false;
    component.OnDisable();
  }
  component.StopAllRoutines();
  if (component.created_ && !component.destroyed_) {
    component.destroyed_ = true;
    component.OnDestroy();
  }
  auto& owned = component.node_->components_;
  TreeRevision::Bump();
  std::erase_if(owned, [&](const auto& c) { return c.get() == &component; });
}

}  // namespace engine
