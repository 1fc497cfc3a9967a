/*
 * Keeps the reload callbacks of the managers that have joined and runs them, in joining order,
 * when a reset asks for it; entries whose owner is gone are dropped at each join and before each
 * run.
 */
#include "game/save/save_data_owners.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_node.h"

namespace game {

SaveDataOwners* SaveDataOwners::Of(engine::Component& owner) {
  SaveDataOwners* owners = owner.GetEngine().Service<SaveDataOwners>();
  if (owners == nullptr)
    engine::Log::Error("SaveDataOwners: this engine keeps no list of save-data owners; " +
                       owner.Node().Name() + " will not reload its saves after a reset.");
  return owners;
}

void SaveDataOwners::Add(engine::Ref<engine::Component> owner, std::function<void()> reload) {
  std::erase_if(members_, [](const Member& member) { return !member.owner; });
  members_.push_back({std::move(owner), std::move(reload)});
}

void SaveDataOwners::ReloadAll(engine::Engine& engine) {
  if (SaveDataOwners* owners = engine.Service<SaveDataOwners>()) owners->ReloadAll();
}

void SaveDataOwners::ReloadAll() {
  std::erase_if(members_, [](const Member& member) { return !member.owner; });
  // A reload may make a manager join again (or another one): the list is walked as it was.
  const std::vector<Member> members = members_;
  // An earlier reload may destroy a later owner; the callback built in Join checks its own handle,
  // so such an entry does nothing.
  for (const Member& member : members) member.reload();
}

}  // namespace game
