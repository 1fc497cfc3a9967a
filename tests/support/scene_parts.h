#pragma once

#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/ui/slider.h"
#include "game/services/audio/audio_manager.h"
#include "game/services/options/game_manager.h"
#include "tests/support/game_run.h"

// The managers that nearly every play scene carries beside the screen a test is about, set up
// as the designers set them up. A test that is about one of them builds its own.

namespace game::test {

// The audio object: the manager with its four sources below it and the settings screen's
// sliders. The click is "sfx/Click", the message sound "sfx/Message".
struct AudioObject {
  engine::Ref<AudioManager> manager;
  engine::Ref<engine::AudioSource> button, message, music, dialogue;
  engine::Ref<engine::Slider> musicSlider, effectsSlider, dialogueSlider;
};

struct AudioSetup {
  // Each source holds its clip from the start (click, message, "music/Theme", "voice/Hello")
  // and starts it by itself as a scene file's source does; otherwise the sources are empty
  // until the game gives them a clip.
  bool clipsOnSources = false;
  bool musicStarts = false;  // only with clipsOnSources: the music plays on awake, looped
};

AudioObject AddAudioObject(engine::Scene& scene, const GameRun& run, AudioSetup setup = {});

// The game's options (GameManager), which carry the chat speed and the quit control; the
// speed as the component has it unless one is given.
engine::Ref<GameManager> AddOptions(engine::Scene& scene,
                                    std::optional<float> chatSpeed = std::nullopt);

}  // namespace game::test
