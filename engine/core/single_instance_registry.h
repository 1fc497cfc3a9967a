#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Engine;
class SingleInstanceBase;
enum class NewcomerRule;
enum class Lifetime;

// The registered instances of one engine, one per class, and the hand-overs from newcomers
// that stood down to them. Components use it through SingleInstance<T> (single_instance.h).
class SingleInstanceRegistry {
 public:
  explicit SingleInstanceRegistry(Engine& engine) : engine_(engine) {}
  SingleInstanceRegistry(const SingleInstanceRegistry&) = delete;
  SingleInstanceRegistry& operator=(const SingleInstanceRegistry&) = delete;

  // The registered T; null before one registers and once it is on its way out (destroyed, or
  // its object destroyed, even before the end of the frame).
  template <class T>
  T* Find() const {
    return static_cast<T*>(Live(typeid(T)));
  }
  // Find<T>, and when there is none the warning "<user> skipped: there is no <T>.": for
  // callers that need the instance and skip their step without it.
  template <class T>
  T* Need(std::string_view user) const {
    if (T* found = Find<T>()) return found;
    ReportMissing(user, typeid(T));
    return nullptr;
  }

  // Creation steps run inside one of these (the scene node's activation does it). Hand-overs
  // queued by newcomers complete when the outermost one ends: by then every component that the
  // activation brought has had its creation step, so its run-time listeners exist too.
  class CreationPass {
   public:
    explicit CreationPass(Engine* engine);
    ~CreationPass();
    CreationPass(const CreationPass&) = delete;
    CreationPass& operator=(const CreationPass&) = delete;

   private:
    SingleInstanceRegistry* registry_;
  };

 private:
  template <class T>
  friend class SingleInstance;

  struct PendingHandOver {
    Ref<SingleInstanceBase> newcomer;
    Ref<SingleInstanceBase> instance;
  };

  // The creation rule of SingleInstance<T>::ClaimInstance.
  bool Claim(SingleInstanceBase& claimant, std::type_index type, NewcomerRule rule,
             Lifetime lifetime);
  SingleInstanceBase* Live(std::type_index type) const;
  void CompleteHandOvers();
  void RunHandOver(SingleInstanceBase& newcomer, SingleInstanceBase& instance);
  static void ReportMissing(std::string_view user, std::type_index type);

  Engine& engine_;
  std::unordered_map<std::type_index, Ref<SingleInstanceBase>> instances_;
  std::vector<PendingHandOver> pending_;
  int creationDepth_ = 0;
};

// "GalleryManager" for game::GalleryManager: a class's own name, for messages.
std::string ClassNameOf(std::type_index type);

}  // namespace engine
