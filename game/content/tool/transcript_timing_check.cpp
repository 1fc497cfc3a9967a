/*
 * Compares the start of each timed caption with the measured length of its clip and returns a
 * finding for a caption that could never be seen. CheckTranscriptTimes builds a checker for a
 * single pass. Its Run goes over call recordings first and dialogues second, and both end in the
 * Check overload that takes a transcript and a clip. Lengths and findings gather in the checker's
 * members, so lines that share a clip also share one measurement.
 */
#include "game/content/tool/transcript_timing_check.h"

#include <map>
#include <optional>
#include <string>

#include "engine/audio/clip_measure.h"
#include "game/content/tool/story_text.h"

namespace game {
namespace {

class TimingChecker {
 public:
  explicit TimingChecker(const ContentLibrary& library) : library_(library) {}

  std::vector<ContentFinding> Run() {
    for (const auto& conversation : library_.Conversations()) {
      if (conversation->triggersPhoneCall && conversation->phoneCallClip != nullptr)
        Check(conversation->transcript, *conversation->phoneCallClip,
              library_.SourceOf(conversation.get()), "call recording");
    }
    for (const auto& dialogue : library_.All<DialogueSO>()) Check(*dialogue);
    // Dialogues written inside their conversation are not records of their own.
    for (const auto& conversation : library_.Conversations()) {
      const DialogueSO* dialogue = conversation->dialogueSO;
      // A dialogue with a record of its own was covered by the loop above; its name leads back to
      // the same object, so it is skipped. Comparing addresses rather than names still catches an
      // inline dialogue that has the same name as a record.
      if (dialogue != nullptr && library_.Find<DialogueSO>(dialogue->name).get() != dialogue)
        Check(*dialogue);
    }
    return std::move(findings_);
  }

 private:
  void Check(const DialogueSO& dialogue) {
    for (const Message& line : dialogue.messages) {
      if (line.messageType == MessageType::Audio && line.messageAudioClip != nullptr)
        Check(line.transcript, *line.messageAudioClip, library_.SourceOf(&dialogue),
              "voice message");
    }
  }

  void Check(const Transcript& transcript, const engine::ClipAsset& clip,
             const RecordSource* source, const std::string& what) {
    // Tested before the length is asked for, so a clip is not decoded for a transcript that has no
    // times to compare.
    if (transcript.Empty() || !transcript.timed) return;
    const std::optional<double> length = LengthOf(clip);
    if (!length) return;  // the media check reports a clip that does not decode
    for (const TranscriptLine& caption : transcript.lines) {
      // With a clip of 4 s, a caption at 3.9 passes and one at exactly 4.0 is reported.
      if (caption.at < *length) continue;
      findings_.push_back(MakeFinding(FindingSeverity::Error, AtStartUp::Warn,
                                      source ? source->file : clip.file.string(), caption.line,
                                      "transcript: this caption starts at " +
                                          SecondsText(caption.at) + " s, and the " + what + " " +
                                          clip.key + " lasts " + SecondsText(*length) +
                                          " s: it would never be on screen"));
    }
  }

  std::optional<double> LengthOf(const engine::ClipAsset& clip) {
    auto it = lengths_.find(clip.key);
    if (it == lengths_.end()) {
      const engine::ClipMeasure measure = engine::MeasureClip(clip);
      // A failed measurement is stored too, as nullopt, so a broken clip is not decoded again for
      // the next line that plays it.
      it = lengths_.emplace(clip.key, measure.ok ? std::optional(measure.seconds) : std::nullopt)
               .first;
    }
    return it->second;
  }

  const ContentLibrary& library_;
  std::map<std::string, std::optional<double>> lengths_;
  std::vector<ContentFinding> findings_;
};

}  // namespace

std::vector<ContentFinding> CheckTranscriptTimes(const ContentLibrary& library) {
  return TimingChecker(library).Run();
}

}  // namespace game
