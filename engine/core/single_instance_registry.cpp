#include "engine/core/single_instance_registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/field_rewriter.h"
#include "engine/core/log.h"
#include "engine/core/single_instance.h"

namespace engine {

namespace {

// A component whose own or whose object's destruction has been asked for is as good as gone:
// a newcomer arriving in that frame must take over, or there would be no instance after it.
bool OnItsWayOut(const Component& component) {
  if (component.IsDestroyRequested()) return true;
  for (const SceneNode* node = &component.Node(); node != nullptr; node = node->Parent())
    if (node->IsDestroyRequested()) return true;
  return false;
}

void RedirectIn(const SceneNode& node, const FieldRewriter& rewriter, const Component& from,
                Component& to) {
  for (const auto& component : node.Components()) rewriter.Redirect(*component, from, to);
  for (const auto& child : node.Children()) RedirectIn(*child, rewriter, from, to);
}

}  // namespace

bool HandOver::Adopted(std::string_view field) const {
  for (const std::string& name : adoptedFields)
    if (name == field) return true;
  return false;
}

std::string ClassNameOf(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const std::size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

SingleInstanceBase* SingleInstanceRegistry::Live(std::type_index type) const {
  const auto found = instances_.find(type);
  if (found == instances_.end()) return nullptr;
  SingleInstanceBase* instance = found->second.Get();
  return instance != nullptr && !OnItsWayOut(*instance) ? instance : nullptr;
}

bool SingleInstanceRegistry::Claim(SingleInstanceBase& claimant, std::type_index type,
                                   NewcomerRule rule, Lifetime lifetime) {
  SingleInstanceBase* registered = Live(type);
  if (registered == nullptr || registered == &claimant) {
    instances_[type] = Ref<SingleInstanceBase>(claimant);
    if (lifetime == Lifetime::AcrossLoads) engine_.KeepAcrossLoads(claimant.Node());
    return true;
  }
  claimant.standingDown_ = true;
  pending_.push_back({Ref<SingleInstanceBase>(claimant), Ref<SingleInstanceBase>(*registered)});
  // Hidden now, so neither the newcomer nor what hangs under its object takes another step
  // (a music source under it would start playing on its first frame); gone at the frame's end.
  claimant.Node().SetActive(false);
  engine_.Destroy(claimant.Node());
  return rule == NewcomerRule::DestroyAndFinishCreation;
}

SingleInstanceRegistry::CreationPass::CreationPass(Engine* engine)
    : registry_(engine != nullptr ? &engine->SingleInstances() : nullptr) {
  if (registry_ != nullptr) ++registry_->creationDepth_;
}

SingleInstanceRegistry::CreationPass::~CreationPass() {
  if (registry_ == nullptr) return;
  if (--registry_->creationDepth_ == 0) registry_->CompleteHandOvers();
}

void SingleInstanceRegistry::CompleteHandOvers() {
  // A hook may activate more objects and so bring more newcomers; they queue behind.
  while (!pending_.empty()) {
    std::vector<PendingHandOver> batch = std::move(pending_);
    pending_.clear();
    for (const PendingHandOver& pending : batch) {
      SingleInstanceBase* newcomer = pending.newcomer.Get();
      SingleInstanceBase* instance = pending.instance.Get();
      if (newcomer != nullptr && instance != nullptr && !OnItsWayOut(*instance))
        RunHandOver(*newcomer, *instance);
    }
  }
}

void SingleInstanceRegistry::RunHandOver(SingleInstanceBase& newcomer,
                                         SingleInstanceBase& instance) {
  HandOver handOver{newcomer, {}};
  if (const FieldRewriter* rewriter = engine_.Service<FieldRewriter>()) {
    handOver.adoptedFields = rewriter->AdoptReferences(instance, newcomer);
    RedirectIn(engine_.PersistentScene().Root(), *rewriter, newcomer, instance);
    for (const auto& scene : engine_.LoadedScenes())
      RedirectIn(scene->Root(), *rewriter, newcomer, instance);
  }
  instance.OnHandOver(handOver);
}

void SingleInstanceRegistry::ReportMissing(std::string_view user, std::type_index type) {
  Log::Warning(std::string(user) + " skipped: there is no " + ClassNameOf(type) + ".");
}

}  // namespace engine
