#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/audio/alsa_messages.h"
#include "engine/audio/audio_format.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kFrameBytes = kOutputChannels * static_cast<int>(sizeof(float));

#ifdef __EMSCRIPTEN__
constexpr bool kLetsOutputGo = false;
#else
constexpr bool kLetsOutputGo = true;
#endif

}  // namespace

struct SdlAudioCallback {
  static void SDLCALL Fill(void* device, Uint8* stream, int bytes) {
    static_cast<SdlAudioDevice*>(device)->Fill(stream, bytes);
  }
};

SdlAudioDeviceOpenResult SdlAudioDevice::Open() {
  QuietAlsaMessages();  // the caller says in one line what the failure below says
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return {nullptr, std::string("cannot start SDL audio: ") + SDL_GetError()};
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  std::string error;
  if (!device->OpenOutput(error)) return {nullptr, std::move(error)};  // quits the subsystem
  return {std::move(device), {}};
}

bool SdlAudioDevice::OpenOutput(std::string& error) {
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioCallback::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Opened paused; SDL converts to whatever the hardware wants, so the buffer stays ours.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (id == 0) {
    error = std::string("cannot open an audio device: ") + SDL_GetError();
    return false;
  }
  id_ = id;
  idleSeconds_ = 0.0;
  if (render_ && !suspended_) SDL_PauseAudioDevice(id_, 0);
  return true;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (leftForExit_) return;  // the process ends; the system closes the device
  AwaitClosing();
  if (id_ != 0) SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::PullFrom(Render render) {
  render_ = std::move(render);  // SDL's thread calls nothing while the device is paused
  if (id_ != 0 && !suspended_ && !leftForExit_) SDL_PauseAudioDevice(id_, 0);
  return true;
}

void SdlAudioDevice::Fill(unsigned char* stream, int bytes) {
  const int frames = bytes / kFrameBytes;
  mix_.assign(static_cast<std::size_t>(frames * kOutputChannels), 0.0f);
  if (render_) render_(mix_);
  // The sum of several sources can pass full scale; clip it here rather than let the hardware's
  // integer conversion wrap around. NaN cannot come from our clips, but would become silence.
  for (float& sample : mix_) sample = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  std::memcpy(stream, mix_.data(), mix_.size() * sizeof(float));
}

void SdlAudioDevice::Tend(double seconds, bool sounding) {
  if (lost_ || leftForExit_) return;
  if (sounding) {
    idleSeconds_ = 0.0;
    if (id_ != 0) return;
    AwaitClosing();
    std::string error;
    if (!OpenOutput(error)) {
      lost_ = true;
      Log::Warning("The audio device cannot be opened again (" + error +
                   "); sound stops, playback goes on.");
    }
    return;
  }
  if (id_ == 0 || !kLetsOutputGo || suspended_) return;
  if (std::isfinite(seconds) && seconds > 0.0) idleSeconds_ += seconds;
  if (idleSeconds_ >= kIdleSeconds) LetOutputGo();
}

void SdlAudioDevice::LetOutputGo() {
  AwaitClosing();
  const SDL_AudioDeviceID id = id_;
  id_ = 0;
  idleSeconds_ = 0.0;
  // At once, and waiting only for a buffer being mixed: from here on SDL's thread asks for no
  // more, so a sound started while the output closes is not spent on it but opens it again.
  SDL_PauseAudioDevice(id, 1);
#ifdef __EMSCRIPTEN__
  SDL_CloseAudioDevice(id);  // not reached: a page keeps its output (kLetsOutputGo)
#else
  // Closing waits for SDL's thread to finish its buffer; the game need not wait with it.
  closing_ = std::thread([id] { SDL_CloseAudioDevice(id); });
#endif
}

void SdlAudioDevice::AwaitClosing() {
  if (closing_.joinable()) closing_.join();
}

void SdlAudioDevice::StopForExit() {
  if (leftForExit_) return;
  // An output being let go just then is closed first (rarely, and some 20-40 ms): left to the
  // end of the process, its close would race SDL's own at exit.
  AwaitClosing();
  leftForExit_ = true;
  lost_ = true;  // nothing more is mixed
  if (id_ != 0) SDL_PauseAudioDevice(id_, 1);
}

void SdlAudioDevice::Suspend() {
  suspended_ = true;
  if (!leftForExit_ && id_ != 0) SDL_PauseAudioDevice(id_, 1);
}

void SdlAudioDevice::Resume() {
  suspended_ = false;
  if (!leftForExit_ && id_ != 0 && render_) SDL_PauseAudioDevice(id_, 0);
}

double SdlAudioDevice::NextWriteDue(bool sounding) const {
  if (lost_ || id_ == 0 || !kLetsOutputGo) return std::numeric_limits<double>::infinity();
  if (sounding) return kIdleSeconds;
  return std::max(0.0, kIdleSeconds - idleSeconds_);
}

bool SdlAudioDevice::Lost() {
  if (!lost_ && id_ != 0 && SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED) {
    lost_ = true;
    Log::Warning("The audio device was lost; sound stops, playback goes on.");
  }
  return lost_;
}

std::int64_t SdlAudioDevice::FramesDue(double seconds) {
  return Lost() ? lostClock_.Advance(seconds) : 0;
}

}  // namespace engine
