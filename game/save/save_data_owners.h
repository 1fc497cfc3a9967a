#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace game {

// The managers that keep a save file's record in memory for the whole run (the inbox, the
// chat, the gallery, the wallpaper) and write it back whole with their next save. When the
// player's confirmed reset deletes the files, each of them must drop what it holds and read
// the now missing file again exactly as on a first start; otherwise its next save would write
// the deleted progress back.
//
// One list per engine, provided to it as a service by the program that runs the game
// (GameRuntime), so a reset reloads only the owners of its own engine. A kept manager joins
// once, when it has registered itself as the single instance:
//   SaveDataOwners::Join(*this, &GalleryManager::ReloadFromSaves);
// and the reset calls SaveDataOwners::ReloadAll(engine) right after the files are gone. A
// manager that has been destroyed is passed over and forgotten, so nothing needs to leave.
// An engine without the list cannot reload after a reset: joining says so as an error.
class SaveDataOwners {
 public:
  template <class T>
  static void Join(T& owner, void (T::*reload)()) {
    SaveDataOwners* owners = Of(owner);
    if (owners == nullptr) return;
    engine::Ref<T> handle(owner);
    owners->Add(handle, [handle, reload] {
      if (T* live = handle.Get()) (live->*reload)();
    });
  }

  // Calls the reload of every live member of the engine's list, in the order they joined.
  static void ReloadAll(engine::Engine& engine);
  void ReloadAll();

 private:
  struct Member {
    engine::Ref<engine::Component> owner;
    std::function<void()> reload;
  };

  // The list of the owner's engine; null, with an error line, when the engine has none.
  static SaveDataOwners* Of(engine::Component& owner);
  void Add(engine::Ref<engine::Component> owner, std::function<void()> reload);

  std::vector<Member> members_;
};

}  // namespace game
