#pragma once

namespace engine {

// Where SDL plays through ALSA (Linux), ALSA's library writes its own lines to standard error
// when it cannot open a device: a screen of configuration errors on a machine without a sound
// card, where the game has one plain line of its own to say. This turns those lines off for the
// process, before SDL opens audio; SDL's own error text still says why a device did not open.
// Does nothing where there is no ALSA library to load, and on other systems.
void QuietAlsaMessages();

}  // namespace engine
