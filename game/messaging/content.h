#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/image_set_so.h"
#include "game/content/message_so.h"

namespace game {

struct ModerationResultsPanel;

// The moderation game behind the judge screen: every picture of the image set once, in a
// random order from the game's shared random source (so a seed fixes it), each judged with
// thumbs up or down against the set's criteria. After the last one the accuracy counts up on
// a star over one second of game time. At most two wrong judgements pass: the conversation
// record's name is stored with the value 1 in the preference store (flushed at once) and the
// results button leads back to the apps screen; otherwise it offers a replay. Every entry to
// the screen starts a new game (ResetGame).
//
// One lives for the whole run, kept across scene loads. A copy arriving with a later scene
// removes its own object; before it goes it hands its scene's widgets to the registered game
// wherever the game's own have died with an earlier scene, and a new game starts on them.
class Content final : public engine::Component {
 public:
  // Set in the scene.
  std::shared_ptr<const MessageSO> currentMessageSO;  // whose completion a pass stores; optional
  engine::Ref<engine::Text> hintText;
  std::shared_ptr<const ImageSetSO> imageSet;  // also given by SetImageSet
  engine::Ref<engine::Image> displayImage;
  engine::Ref<engine::Image> starFillImage;              // fill 0..1 is the accuracy
  engine::Ref<engine::Text> indexText;                   // "3/10"
  engine::Ref<engine::SceneNode> continueObject;         // only ever hidden here
  engine::Ref<engine::Text> resultText;                  // "80%"
  engine::Ref<engine::SceneNode> replayButtonContainer;  // the results panel
  engine::Ref<engine::Button> thumbsUpButton;
  engine::Ref<engine::Button> thumbsDownButton;

  // Kept by the code.
  std::vector<int> unusedIndexes;  // pictures not yet shown in this game
  int currentImageIndex = 0;
  int correctCount = 0;
  int imagesViewed = 0;  // the current picture included
  int maxImages = 0;     // the set's picture count once a usable set was given
  float accuracy = 0.0f;
  bool isJudgingComplete = false;
  engine::Event<> OnAllImagesViewedSuccessfully;  // raised when a game passes

  static constexpr double kCountUpSeconds = 1.0;
  static constexpr engine::Color kPassedStarColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

  // The registered game; null before one is created and once it is destroyed.
  static Content* Instance() { return instance_.Get(); }

  // A new game: results hidden, both thumbs usable, a new order, the first picture shown.
  // Before any set was given, the scene's own `imageSet` is taken as SetImageSet would take it.
  void ResetGame();
  // Takes the set and, when it has pictures, starts a game on it; otherwise an error line.
  void SetImageSet(std::shared_ptr<const ImageSetSO> newImageSet);
  void SetHint(const std::string& hint);
  void OnThumbsUpPressed();
  void OnThumbsDownPressed();
  void OnReplayPressed();
  // Stores the completion under the conversation's name (when there is one) and raises the
  // event.
  void SaveCompletedDialogue();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  bool CanPlay() const;
  void ResetImageQueue();
  void DisplayRandomInitialImage();
  void UpdateUI();
  void Judge(bool thumbsUp);
  void EvaluateImage(bool thumbsUp);
  void ChangeImage();
  void FinishJudging();
  engine::Routine AnimateResults(float finalAccuracy);
  void ShowScore(float value);
  void OfferReplay(const ModerationResultsPanel& panel);
  void OfferContinue(const ModerationResultsPanel& panel);
  void HideResults();
  void SetThumbsInteractable(bool interactable);
  void AdoptSceneReferences(const Content& newcomer);

  static inline engine::Ref<Content> instance_;
  bool standingDown_ = false;
  engine::RoutineHandle countUp_;
};

}  // namespace game
