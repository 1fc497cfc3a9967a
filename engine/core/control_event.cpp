/*
 * Logs a refused repeat as one error, joining labels A and B as "A, B".
 */
#include "engine/core/control_event.h"

#include "engine/core/log.h"

namespace engine {

void ReportRepeatedControlEvent(const std::vector<std::string>& calls) {
  std::string named;
  for (const std::string& call : calls) named += (named.empty() ? "" : ", ") + call;
  // Listeners added by code carry no label to list.
  if (named.empty()) named = "run-time listeners only";
  Log::Error("A control event was raised again by its own calls (" + named +
             "); the repeat is refused: the calls make a loop");
}

}  // namespace engine
