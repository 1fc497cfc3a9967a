#include "engine/audio/clip_measure.h"

#include <array>
#include <optional>
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_decoding.h"
#include "engine/audio/wav_layout.h"
#include "engine/io/asset_catalogue.h"

namespace engine {
namespace {

ClipMeasure Refused(std::string why) {
  ClipMeasure measure;
  measure.error = std::move(why);
  return measure;
}

ClipMeasure Measured(int channels, int rate, double seconds) {
  if (std::string problem = clip_decoding::ChannelsProblem(channels); !problem.empty())
    return Refused(problem);
  if (std::string problem = clip_decoding::LengthProblem(seconds, AudioClip::kMaxSeconds);
      !problem.empty())
    return Refused(problem);
  return ClipMeasure{true, channels, rate, seconds, {}};
}

ClipMeasure MeasureVorbis(std::span<const std::byte> bytes) {
  std::string error;
  const auto reader = clip_decoding::VorbisReader::Open({bytes.begin(), bytes.end()}, error);
  if (!reader) return Refused(error);
  const double claimed =
      static_cast<double>(reader->Frames()) / static_cast<double>(reader->Rate());
  ClipMeasure measure = Measured(reader->Channels(), reader->Rate(), claimed);
  if (!measure.ok) return measure;
  // Decoded to its end a chunk at a time: a file whose packets do not decode shows here.
  constexpr std::int64_t kChunkFrames = 4096;
  std::array<float, kChunkFrames * 2> chunk{};
  std::int64_t decoded = 0;
  while (true) {
    const std::int64_t got = reader->Read(decoded, chunk.data(), kChunkFrames);
    if (got <= 0) break;
    decoded += got;
  }
  if (decoded == 0) return Refused("the file holds no audio");
  measure.seconds = static_cast<double>(decoded) / static_cast<double>(reader->Rate());
  return measure;
}

}  // namespace

ClipMeasure MeasureClip(const ClipAsset& asset) {
  if (const std::optional<WavLayout> layout = ReadWavLayout(asset.file)) {
    // Plain PCM or float: the samples are in the file as they play, and the header says it all.
    return Measured(layout->channels, layout->rate,
                    static_cast<double>(layout->frames) / static_cast<double>(layout->rate));
  }
  const ReadResult read = ReadAsset(asset, clip_decoding::kMaxFileBytes);
  if (!read.ok) return Refused(read.error);
  const auto bytes = std::as_bytes(std::span(read.text));
  if (clip_decoding::IsOgg(bytes)) return MeasureVorbis(bytes);
  const ClipLoadResult decoded = AudioClip::Decode(asset.name, bytes);
  if (!decoded) {
    // The decoder's words start with the clip's name, which the caller already gives.
    std::string why = decoded.error;
    const std::string prefix = "cannot decode clip '" + asset.name + "': ";
    if (why.starts_with(prefix)) why.erase(0, prefix.size());
    return Refused(why);
  }
  return ClipMeasure{true, 2, kOutputRate, decoded.clip->Length(), {}};
}

}  // namespace engine
