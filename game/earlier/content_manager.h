#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_node.h"
#include "engine/io/asset_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/content/image_set_so.h"

namespace game {

// The earlier generation's moderation game: the pictures of one image set, one at a time in a
// random order, each judged with thumbs up or down against the set's criteria. Only a perfect
// game passes: it shows the continue control and raises OnAllImagesViewedSuccessfully, which
// the earlier inbox entry turns into a completed conversation; anything less shows replay.
//
// It lives with its scene and has no single instance: its users find the first active one.
// Starting a new game when its screen is entered is the scene's business (ResetGame).
class ContentManager final : public engine::Component {
 public:
  // Set in the scene.
  engine::Ref<engine::Text> hintText;  // also written by the inbox entry that prepares a game
  std::shared_ptr<const ImageSetSO> imageSet;
  engine::Ref<engine::Image> displayImage;
  engine::Ref<engine::Text> indexText;            // "3/10"
  engine::Ref<engine::SceneNode> continueObject;  // shown after a passed game
  engine::Ref<engine::Text> resultText;           // its node is hidden until a game ends
  engine::Ref<engine::SceneNode> replayButton;    // shown after a failed game
  engine::Ref<engine::Button> thumbsUpButton;
  engine::Ref<engine::Button> thumbsDownButton;

  // Kept by the code.
  std::vector<std::int32_t> unusedIndexes;  // pictures not yet shown in this game
  std::int32_t currentImageIndex = 0;
  std::int32_t correctCount = 0;
  std::int32_t imagesViewed = 0;  // the picture shown counts
  std::int32_t maxImages = 0;     // 0 until SetImageSet is given a usable set
  float accuracy = 0.0f;          // the last game's result, in percent
  bool isJudgingComplete = false;
  // The inbox entry that prepared the game last. A perfect game completes that entry's
  // conversation and no other, even one prepared earlier with the same image set.
  engine::Ref<engine::Component> preparedBy;

  // AllImagesViewedHandler: raised, with no arguments, when a game ends at an accuracy of 100.
  engine::Event<> OnAllImagesViewedSuccessfully;

  // Takes the set in every case. A set with pictures starts its queue and shows a random first
  // picture; without one this logs an error and keeps the game as it was. A finished game stays
  // finished (thumbs disabled, result shown) until ResetGame.
  void SetImageSet(std::shared_ptr<const ImageSetSO> newImageSet);
  void SetHint(const std::string& hint);
  void OnThumbsUpPressed();
  void OnThumbsDownPressed();
  void OnReplayPressed();
  // A new game over the current set: result and controls hidden, thumbs usable, a new order.
  void ResetGame();

 protected:
  void OnStart() override;

 private:
  void Judge(bool thumbsUp);
  void ResetImageQueue();
  void DisplayRandomInitialImage();
  void EvaluateImage(bool thumbsUp);
  void ChangeImage();
  void FinishJudging();
  void UpdateUI();
  const engine::PictureAsset* ImageAt(std::int32_t index) const;
};

}  // namespace game
