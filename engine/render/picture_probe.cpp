#include "engine/render/picture_probe.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "engine/render/picture_decoding.h"

namespace engine {
namespace {

// What the decoder writes on the standard error while it works (libpng's "libpng error: IDAT:
// invalid distance too far back"), kept from the terminal: a checker's report is the one
// message a designer reads, and the decoder's words go into it where they explain a refusal.
// For the checker, which decodes one picture at a time on one thread.
class DecoderOutput {
 public:
  DecoderOutput() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = file_ ? dup(STDERR_FILENO) : -1;
    if (saved_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) Restore();
  }
  ~DecoderOutput() {
    Restore();
    if (file_) std::fclose(file_);
  }
  DecoderOutput(const DecoderOutput&) = delete;
  DecoderOutput& operator=(const DecoderOutput&) = delete;

  // What was written, on one line, without the decoder's name; at most a few hundred bytes.
  std::string Take() {
    Restore();
    if (!file_) return {};
    std::rewind(file_);
    char buffer[512];
    const std::size_t read = std::fread(buffer, 1, sizeof buffer - 1, file_);
    std::string text(buffer, read);
    for (char& c : text)
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    for (std::string_view prefix : {"libpng error: ", "libpng warning: "})
      if (text.starts_with(prefix)) text.erase(0, prefix.size());
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace

PictureProbe ProbePicture(const PictureAsset& picture) {
  DecoderOutput output;
  const DecodedPicture decoded = DecodePicture(picture);
  const std::string said = output.Take();
  if (decoded.surface == nullptr) {
    std::string error = decoded.error;
    if (!said.empty()) error += ": " + said;
    return {false, 0, 0, error};
  }
  PictureProbe probe{true, decoded.surface->w, decoded.surface->h, {}};
  SDL_FreeSurface(decoded.surface);
  return probe;
}

}  // namespace engine
