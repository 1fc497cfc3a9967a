#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The managers that keep a save file's record in memory for the whole run (the inbox, the
// chat, the gallery, the wallpaper) and write it back whole with their next save. When the
// player's confirmed reset deletes the files, each of them must drop what it holds and read
// the now missing file again exactly as on a first start; otherwise its next save would write
// the deleted progress back.
//
// A kept manager joins once, when it has registered itself as the single instance:
//   SaveDataOwners::Join(*this, &GalleryManager::ReloadFromSaves);
// and the reset calls ReloadAll right after the files are gone. A manager that has been
// destroyed is passed over and forgotten, so nothing needs to leave.
class SaveDataOwners {
 public:
  SaveDataOwners() = delete;

  template <class T>
  static void Join(T& owner, void (T::*reload)()) {
    engine::Ref<T> handle(owner);
    Add(handle, [handle, reload] {
      if (T* live = handle.Get()) (live->*reload)();
    });
  }

  // Calls the reload of every live member, in the order they joined.
  static void ReloadAll();

 private:
  struct Member {
    engine::Ref<engine::Component> owner;
    std::function<void()> reload;
  };

  static void Add(engine::Ref<engine::Component> owner, std::function<void()> reload);
  static std::vector<Member>& Members();
};

}  // namespace game
