/*
 * Binds the names that scene data uses for AudioSource, its fields and its methods to C++ members.
 * The strings are what scenes refer to, so a C++ member can be renamed freely but a string cannot.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_source.h"
#include "engine/data/component_registry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("volume", &AudioSource::volume)
      .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace engine
