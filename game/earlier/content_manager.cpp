#include "game/earlier/content_manager.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/content/moderation_arithmetic.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::SceneNode>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
  if (label) label->Node().SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
  if (button) button->interactable = interactable;
}

// The whole percentage, a half rounded up: 66.67 reads "67%", 12.5 reads "13%".
std::string PercentText(float accuracy) {
  return std::to_string(static_cast<int>(std::floor(accuracy + 0.5f))) + "%";
}

}  // namespace

void ContentManager::OnStart() {
  SetShown(continueObject, false);
  SetShown(resultText, false);
  SetShown(replayButton, false);
  ResetImageQueue();
}

void ContentManager::SetImageSet(std::shared_ptr<const ImageSetSO> newImageSet) {
  imageSet = std::move(newImageSet);
  if (!imageSet || imageSet->images.empty()) {
    engine::Log::Error("ImageSetSO is not assigned or has no images.");
    return;
  }
  if (imageSet->criteria.size() < imageSet->images.size()) {
    engine::Log::Warning("ImageSetSO " + imageSet->name + " has " +
                         std::to_string(imageSet->criteria.size()) + " criteria for " +
                         std::to_string(imageSet->images.size()) +
                         " images; a picture without one counts as judged wrong.");
  }
  maxImages = static_cast<std::int32_t>(imageSet->images.size());
  ResetImageQueue();
  DisplayRandomInitialImage();
}

void ContentManager::SetHint(const std::string& hint) {
  if (hintText) hintText->text = hint;
}

void ContentManager::OnThumbsUpPressed() {
  Judge(true);
}

void ContentManager::OnThumbsDownPressed() {
  Judge(false);
}

void ContentManager::OnReplayPressed() {
  ResetGame();
}

void ContentManager::ResetGame() {
  SetShown(resultText, false);
  SetShown(continueObject, false);
  SetShown(replayButton, false);
  isJudgingComplete = false;
  SetInteractable(thumbsUpButton, true);
  SetInteractable(thumbsDownButton, true);
  ResetImageQueue();
  DisplayRandomInitialImage();
}

void ContentManager::Judge(bool thumbsUp) {
  // Before any usable set there is no picture to judge, and a result would divide by zero.
  if (maxImages == 0) return;
  EvaluateImage(thumbsUp);
  ChangeImage();
}

void ContentManager::ResetImageQueue() {
  RefillImageQueue(unusedIndexes, maxImages);
  correctCount = 0;
  imagesViewed = 0;
}

void ContentManager::DisplayRandomInitialImage() {
  // Reached with an empty queue when a game is reset before any usable set was given.
  if (unusedIndexes.empty() || !HasEngine()) return;
  currentImageIndex = DrawFromImageQueue(unusedIndexes, GetEngine().Rng());
  if (displayImage) displayImage->picture = ImageAt(currentImageIndex);
  ++imagesViewed;
  UpdateUI();
}

void ContentManager::EvaluateImage(bool thumbsUp) {
  if (isJudgingComplete) return;
  // A picture the set gives no criterion for counts as wrong, as in the current game.
  if (imageSet && IsRightJudgement(*imageSet, currentImageIndex, thumbsUp)) ++correctCount;
}

void ContentManager::ChangeImage() {
  if (!isJudgingComplete && !unusedIndexes.empty()) {
    DisplayRandomInitialImage();
  } else {
    FinishJudging();
  }
}

void ContentManager::FinishJudging() {
  // 23 of 40 is exactly 57.5 and reads "58%" (ModerationAccuracy multiplies first).
  accuracy = ModerationAccuracy(correctCount, maxImages);
  if (resultText) resultText->text = PercentText(accuracy);
  SetShown(resultText, true);
  // Only a perfect game passes: an accuracy of 100.
  if (!PassesWithAtMostWrong(correctCount, maxImages, 0)) {
    SetShown(replayButton, true);
  } else {
    SetShown(continueObject, true);
    OnAllImagesViewedSuccessfully.Raise();
  }
  isJudgingComplete = true;
  SetInteractable(thumbsUpButton, false);
  SetInteractable(thumbsDownButton, false);
}

void ContentManager::UpdateUI() {
  if (indexText) indexText->text = std::to_string(imagesViewed) + "/" + std::to_string(maxImages);
}

const engine::PictureAsset* ContentManager::ImageAt(std::int32_t index) const {
  // The queue may belong to an earlier set when an unusable one has replaced it since.
  if (!imageSet || index < 0 || static_cast<std::size_t>(index) >= imageSet->images.size())
    return nullptr;
  return imageSet->images[static_cast<std::size_t>(index)];
}

}  // namespace game
