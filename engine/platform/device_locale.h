#pragma once

namespace engine {

// Takes on the device's locale for what the game shows of it: dates and weekday names
// (LC_TIME, from the environment). Everything else stays in the "C" locale: numbers in files
// and scripts always use a dot, and on X11 the input method does not load the compose table
// of the user's locale at start (several milliseconds before the first frame).
void UseDeviceLocaleForDates();

}  // namespace engine
