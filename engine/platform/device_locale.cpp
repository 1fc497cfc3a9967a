/*
 * Changes a single category of the process-wide C locale, leaving the others alone.
 */
#include "engine/platform/device_locale.h"

#include <clocale>

namespace engine {

void UseDeviceLocaleForDates() {
  std::setlocale(LC_TIME, "");
}

}  // namespace engine
