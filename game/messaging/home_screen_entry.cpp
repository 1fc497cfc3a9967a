/*
 * Refills the inbox on entering home, then rings a queued call; without an inbox nothing happens.
 */
#include "game/messaging/home_screen_entry.h"

#include "game/messaging/inbox.h"

namespace game {

void HomeScreenEntry::Enter() {
  Inbox* inbox = Inbox::Instance(GetEngine());
  if (inbox == nullptr) return;
  inbox->PopulateInbox();
  if (inbox->phoneCallQueued) inbox->TriggerPhoneCall();
}

}  // namespace game
