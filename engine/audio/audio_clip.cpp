#include "engine/audio/audio_clip.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/audio/clip_decoding.h"
#include "engine/io/asset_catalogue.h"

namespace engine {
namespace {

// Far above any clip we ship, far below what would hurt a phone.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

bool StartsWith(std::span<const std::byte> bytes, std::size_t offset, const char* magic) {
  const std::size_t length = std::strlen(magic);
  return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, magic, length) == 0;
}

ClipLoadResult Failure(const std::string& name, const std::string& why) {
  return ClipLoadResult{nullptr, "cannot decode clip '" + name + "': " + why};
}

ClipLoadResult LoadNamed(std::string name, const std::filesystem::path& file) {
  std::error_code code;
  const std::uintmax_t size = std::filesystem::file_size(file, code);
  if (code) return Failure(name, file.string() + ": " + code.message());
  if (size > kMaxFileBytes) return Failure(name, file.string() + ": file too large");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::byte> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    return Failure(name, file.string() + ": cannot read the file");
  }
  return AudioClip::Decode(std::move(name), bytes);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::vector<float> samples) {
  samples.resize(samples.size() / kOutputChannels * kOutputChannels);
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

ClipLoadResult AudioClip::Decode(std::string name, std::span<const std::byte> bytes,
                                 double maxSeconds) {
  clip_decoding::Decoded decoded;
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
    decoded = clip_decoding::DecodeWav(bytes, maxSeconds);
  } else if (StartsWith(bytes, 0, "OggS")) {
    decoded = clip_decoding::DecodeVorbis(bytes, maxSeconds);
  } else {
    return Failure(name, "neither a WAV nor an Ogg Vorbis file");
  }
  if (!decoded.error.empty()) return Failure(name, decoded.error);
  if (decoded.samples.empty()) return Failure(name, "the file holds no audio");
  return ClipLoadResult{FromSamples(std::move(name), std::move(decoded.samples)), {}};
}

ClipLoadResult AudioClip::Load(const std::filesystem::path& file) {
  return LoadNamed(file.stem().string(), file);
}

ClipLoadResult AudioClip::Load(const ClipAsset& asset) {
  return LoadNamed(asset.name, asset.file);
}

}  // namespace engine
