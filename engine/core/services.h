#pragma once

#include <typeindex>
#include <unordered_map>

namespace engine {

// The program-wide services that components reach through their engine (the preference store,
// the asset catalogue, the audio system, ...). The program owns them; this only lends them
// out, so it holds plain pointers and the owner must outlive the engine's scenes.
class Services {
 public:
  template <class T>
  void Provide(T* service) {
    entries_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* Find() const {
    const auto it = entries_.find(std::type_index(typeid(T)));
    return it == entries_.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<std::type_index, void*> entries_;
};

}  // namespace engine
