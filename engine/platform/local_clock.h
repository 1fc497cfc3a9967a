#pragma once

#include <optional>
#include <string>

#include "engine/platform/date_time.h"

namespace engine {

// The device's local date and time as components read it, through the engine's services. A
// program need not provide one: components then read the device's clock (ReadLocalDateTime).
// Tests provide a fixed or a failing one.
class LocalClock {
 public:
  virtual ~LocalClock() = default;
  // Empty, with `error` set, when the clock cannot be read.
  virtual std::optional<DateTime> Now(std::string* error) const = 0;
};

}  // namespace engine
