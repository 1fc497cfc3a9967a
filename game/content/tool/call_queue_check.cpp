/*
 * Warns about pairs of conversations whose queued calls could collide. CheckCallQueue first maps
 * every conversation to what it directly waits for, through DirectRequirements, and collects those
 * that can ring. It then takes each pair of ringing conversations and asks WaitsFor, in both
 * directions, whether a chain in that map orders them. A pair with no chain either way becomes one
 * warning, worded with CallText. Conversations are compared by address throughout.
 */
#include "game/content/tool/call_queue_check.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "game/content/content_strings.h"

namespace game {
namespace {

using Requirements = std::unordered_map<const MessageSO*, std::vector<const MessageSO*>>;

// What a conversation waits for: its required conversations, and the conversations whose
// answers it requires (an answer is taken in that conversation's chat, before it completes).
std::vector<const MessageSO*> DirectRequirements(const ContentLibrary& library,
                                                 const MessageSO& conversation) {
  std::vector<const MessageSO*> direct;
  for (const MessageSO* required : conversation.messageRequirements)
    if (required != nullptr) direct.push_back(required);
  for (const std::string& answer : conversation.answerRequirements) {
    const std::size_t dot = answer.find('.');
    // An answer without a dot names no conversation and adds nothing; "Mia.yes" looks up "Mia",
    // and a name the library doesn't find adds nothing either.
    if (dot == std::string::npos) continue;
    if (const auto owner = library.Find<MessageSO>(answer.substr(0, dot)))
      direct.push_back(owner.get());
  }
  return direct;
}

// Whether `from` waits, through any chain of requirements, for `target`. Iterative, so a long
// chain is no deeper on the stack than a short one.
bool WaitsFor(const MessageSO* from, const MessageSO* target, const Requirements& requirements) {
  std::vector<const MessageSO*> pending{from};
  // Each conversation is queued at most once, so requirements that run in a circle (A needs B, B
  // needs A) still end the search.
  std::unordered_set<const MessageSO*> seen{from};
  while (!pending.empty()) {
    const MessageSO* current = pending.back();
    pending.pop_back();
    const auto it = requirements.find(current);
    if (it == requirements.end()) continue;
    for (const MessageSO* required : it->second) {
      if (required == target) return true;
      if (seen.insert(required).second) pending.push_back(required);
    }
  }
  return false;
}

// "Mia's call (calls/MiaWelcome)".
std::string CallText(const MessageSO& conversation) {
  const std::string who = conversation.callerCharacterSO == nullptr ||
                                  conversation.callerCharacterSO->characterName.empty()
                              ? std::string("the")
                              : Printable(conversation.callerCharacterSO->characterName) + "'s";
  // Reads the clip unchecked: pass only a conversation that has a phoneCallClip, as those in
  // `calling` do.
  return who + " call (" + Printable(conversation.phoneCallClip->key) + ")";
}

}  // namespace

std::vector<ContentFinding> CheckCallQueue(const ContentLibrary& library) {
  const auto conversations = library.Conversations();  // by name
  // Holds conversations without a call too, since a chain may pass through them: if C requires B
  // and B requires A, C waits for A even when B never rings.
  Requirements requirements;
  std::vector<const MessageSO*> calling;
  for (const auto& conversation : conversations) {
    requirements[conversation.get()] = DirectRequirements(library, *conversation);
    // A call without caller or clip is an error of its own, and never rings.
    if (conversation->triggersPhoneCall && conversation->callerCharacterSO != nullptr &&
        conversation->phoneCallClip != nullptr)
      calling.push_back(conversation.get());
  }
  std::vector<ContentFinding> findings;
  for (std::size_t later = 0; later < calling.size(); ++later) {
    // Starting below `later` visits each pair once and never pairs a conversation with itself:
    // three calls give (0,1), (0,2), (1,2).
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      const MessageSO& a = *calling[earlier];
      const MessageSO& b = *calling[later];
      // Name order says nothing about who requires whom, so both directions are tried.
      if (WaitsFor(&a, &b, requirements) || WaitsFor(&b, &a, requirements)) continue;
      const RecordSource* source = library.SourceOf(&b);
      ContentFinding finding = MakeFinding(
          FindingSeverity::Warning, AtStartUp::Warn, source ? source->file : std::string(),
          source ? source->fields.LineOf("triggersPhoneCall", source->line) : 0, {});
      finding.field = "triggersPhoneCall";
      finding.message = Quoted(a.name) + " and " + Quoted(b.name) +
                        " both queue a call and neither requires the other, so the player can "
                        "complete both before either call rings, and the phone drops a call "
                        "queued while another waits: the player would miss " +
                        CallText(b) + " if " + Quoted(b.name) + " is completed second, or " +
                        CallText(a) + " if " + Quoted(a.name) +
                        " is; make one of them require the other";
      findings.push_back(std::move(finding));
    }
  }
  return findings;
}

}  // namespace game
