/*
 * Empties a list from its last child backwards; detaching a row shrinks the count, which ends the
 * loop.
 */
#include "game/messaging/list_rows.h"

namespace game {

void RemoveListRows(engine::Engine& engine, engine::SceneNode* list) {
  if (list == nullptr) return;
  while (list->ChildCount() > 0) {
    engine::SceneNode& row = list->Child(list->ChildCount() - 1);
    row.SetActive(false);
    row.SetParent(nullptr);
    engine.Destroy(row);
  }
}

}  // namespace game
