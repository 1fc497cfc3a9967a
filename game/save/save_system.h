#pragma once

#include <functional>
#include <string>

#include "game/save/background_data.h"
#include "game/save/conversation_history.h"
#include "game/save/gallery_data.h"
#include "game/save/message_completion_data.h"

namespace game {

// The three save files in the application's data directory. Every operation is synchronous,
// runs on the main thread and never lets a failure escape: it logs an error line (a fixed
// prefix followed by the failure's own text) and goes on with a new record or without writing.
//
// Saves replace a file atomically (a temporary file beside it, fsynced and renamed over it),
// so a crash, a kill or a full disk during a save leaves the previous file whole. A file that
// exists but cannot be loaded is copied to "<file>.damaged" when the load fails, so the next
// save, which replaces it, never destroys the only copy. When no copy can be made (the file
// cannot be read, the disk is full), the file is not replaced at all: the game plays on with a
// new record and every save of that file is refused with its error line, until a copy can be
// made or the player deletes the file.
//
// A save that fails is kept and tried again with the next save of any file and at quit (and
// when the game goes to the background), until it is written or its file is deleted. When one
// file's saves fail twice in a row, the player is told once per run.
class SaveSystem {
 public:
  SaveSystem() = delete;

  // Suffix of the copy kept of a file that could not be loaded.
  static constexpr const char* kDamagedSuffix = ".damaged";

  // The file paths: the data directory joined with "messageData.json", "galleryData.json" and
  // "backgroundData.json", computed the first time any of them is needed.
  static const std::string& saveFilePath();
  static const std::string& galleryDataPath();
  static const std::string& backgroundDataPath();
  // The finished conversations the player can read again: "conversationHistory.json".
  static const std::string& conversationHistoryPath();
  // Forgets the paths, the files that could not be kept aside and the failed saves, so the next use
  // computes them again from the data directory (tests give each case a fresh directory).
  static void ResetPaths();

  // What the player is told, once per run, when saving keeps failing.
  static constexpr const char* kSavesKeepFailingMessage =
      "Your progress cannot be saved right now. Unread keeps trying; if the phone's storage is "
      "full, free some space so that nothing is lost.";
  using TroubleListener = std::function<void(const std::string& message)>;
  // Who shows the message on the screen (the game's host); none by default.
  static void SetTroubleListener(TroubleListener listener);

  // Writes again every save that failed; each failure is logged again. Called at quit and when
  // the game goes to the background.
  static void RetryFailedSaves();
  static bool HasFailedSaves();

  static void Save(const MessageCompletionData& data);
  static MessageCompletionData Load();
  static void DeleteSaveData();

  static void SaveGalleryData(const GalleryData& data);
  static GalleryData LoadGalleryData();
  static void DeleteGalleryData();

  static void SaveBackgroundData(const BackgroundData& data);
  static BackgroundData LoadBackgroundData();
  static void DeleteBackgroundData();

  // Same rules as the three files above, with their own log lines ("Failed to save
  // conversation history: ", ...). Its record changes nothing in the other three.
  static void SaveConversationHistory(const ConversationHistory& history);
  static ConversationHistory LoadConversationHistory();
  static void DeleteConversationHistory();

  // Name of the marker that a reset writes before its first deletion and removes after its
  // last, in the data directory.
  static constexpr const char* kResetMarkerName = "resetInProgress";

  // Deletes the message, gallery and background files in that order, then the conversation
  // history (its line comes after theirs); a failure of one does not stop the others. Records held in memory are not touched. The marker around the
  // deletions makes the reset one step: a kill part-way leaves it to FinishInterruptedReset.
  static void DeleteAllSaveData();

  // At start-up, before anything reads the save files: when a reset was interrupted (its
  // marker is there), logs "Finishing the reset that was interrupted." and runs it again whole,
  // with its log lines. Returns whether it did.
  static bool FinishInterruptedReset();
};

}  // namespace game
