#include "game/save/save_data_owners.h"

#include <utility>

namespace game {

std::vector<SaveDataOwners::Member>& SaveDataOwners::Members() {
  static std::vector<Member> members;
  return members;
}

void SaveDataOwners::Add(engine::Ref<engine::Component> owner, std::function<void()> reload) {
  std::vector<Member>& members = Members();
  std::erase_if(members, [](const Member& member) { return !member.owner; });
  members.push_back({std::move(owner), std::move(reload)});
}

void SaveDataOwners::ReloadAll() {
  std::erase_if(Members(), [](const Member& member) { return !member.owner; });
  // A reload may make a manager join again (or another one): the list is walked as it was.
  const std::vector<Member> members = Members();
  for (const Member& member : members) member.reload();
}

}  // namespace game
