#pragma once

namespace engine {

class ComponentRegistry;

// "AudioSource": fields clip, playOnAwake, loop, mute, volume, outputAudioMixerGroup; methods
// Play, Pause, UnPause, Stop.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
