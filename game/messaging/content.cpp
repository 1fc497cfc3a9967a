/*
 * Runs a round of picture judging and shows its score. SetImageSet or ResetGame fills
 * unusedIndexes and draws the first picture; a thumb press goes through Judge, which scores the
 * current picture and draws the next. When the queue is empty, FinishJudging works out the
 * accuracy, starts the count-up routine and stores a pass. The routine ends by binding the one
 * results button to either Continue or Replay, and Replay comes back to ResetGame. CanPlay guards
 * the steps that index into the set.
 */
#include "game/messaging/content.h"

#include <cstddef>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/io/preference_store.h"
#include "game/messaging/moderation_results_panel.h"
#include "game/messaging/moderation_score.h"

namespace game {

namespace {

bool HasPictures(const ImageSetSO* set) {
  return set != nullptr && !set->images.empty();
}

void Hide(engine::SceneNode* node) {
  if (node != nullptr) node->SetActive(false);
}

}  // namespace

void Content::OnCreate() {
  ClaimInstance(engine::NewcomerRule::DestroyAndStop, engine::Lifetime::AcrossLoads);
}

// Leaves imagesViewed at 0, so Judge ignores the thumbs until SetImageSet or ResetGame has shown a
// first picture.
void Content::OnStart() {
  HideResults();
  ResetImageQueue();
}

void Content::SetImageSet(std::shared_ptr<const ImageSetSO> newImageSet) {
  imageSet = std::move(newImageSet);
  // The unusable set has already replaced the old one here, while maxImages keeps its former
  // value. CanPlay therefore tests the set itself as well as the count.
  if (!HasPictures(imageSet.get())) {
    engine::Log::Error("ImageSetSO is not assigned or has no images.");
    return;
  }
  maxImages = static_cast<int>(imageSet->images.size());
  ResetImageQueue();
  DisplayRandomInitialImage();
}

void Content::SetHint(const std::string& hint) {
  if (hintText) hintText->text = hint;
}

void Content::ResetGame() {
  // A count-up still running from the last game would go on writing the score and then rebind the
  // results button, so it is stopped before anything is hidden.
  StopRoutine(countUp_);
  HideResults();
  isJudgingComplete = false;
  if (!CanPlay()) {
    // Nothing gave the game a set yet: the scene's own is taken as SetImageSet would take it.
    // Without one that has pictures there is nothing to judge, and the thumbs stay still.
    SetThumbsInteractable(false);
    // On success this refills the queue and shows the first picture itself, which is why the other
    // branch's two calls are not repeated here.
    SetImageSet(imageSet);
    if (!CanPlay()) return;
  } else {
    ResetImageQueue();
    DisplayRandomInitialImage();
  }
  SetThumbsInteractable(true);
}

// imageSet is a public field and can change without maxImages following. With a count of 10 and a
// set of 8 pictures the last test fails, so an index drawn for the larger count never reaches the
// smaller set.
bool Content::CanPlay() const {
  return maxImages > 0 && HasPictures(imageSet.get()) &&
         static_cast<std::size_t>(maxImages) <= imageSet->images.size();
}

// Resets the counts without showing anything; DisplayRandomInitialImage has to follow before a
// press counts.
void Content::ResetImageQueue() {
  RefillImageQueue(unusedIndexes, maxImages);
  correctCount = 0;
  imagesViewed = 0;
}

// Serves every draw of a game, not just the first. The drawn index stays in currentImageIndex
// because EvaluateImage needs it when the press comes.
void Content::DisplayRandomInitialImage() {
  if (unusedIndexes.empty() || !CanPlay()) return;
  currentImageIndex = DrawFromImageQueue(unusedIndexes, GetEngine().Rng());
  if (displayImage)
    displayImage->picture = imageSet->images[static_cast<std::size_t>(currentImageIndex)];
  // Counted before the label is written, so the first of ten pictures reads "1/10".
  ++imagesViewed;
  UpdateUI();
}

void Content::UpdateUI() {
  if (indexText) indexText->text = std::to_string(imagesViewed) + "/" + std::to_string(maxImages);
}

void Content::OnThumbsUpPressed() {
  Judge(true);
}

void Content::OnThumbsDownPressed() {
  Judge(false);
}

void Content::Judge(bool thumbsUp) {
  // Between games, or before the first, there is no picture to judge: a press (a bound call
  // reaching past the disabled buttons) must neither end a game again nor read the criteria.
  if (isJudgingComplete || imagesViewed == 0 || !CanPlay()) return;
  // Scoring comes before the change: ChangeImage overwrites currentImageIndex, and the press would
  // be judged against the next picture.
  EvaluateImage(thumbsUp);
  ChangeImage();
}

void Content::EvaluateImage(bool thumbsUp) {
  if (IsRightJudgement(*imageSet, currentImageIndex, thumbsUp)) ++correctCount;
}

void Content::ChangeImage() {
  if (!unusedIndexes.empty()) {
    DisplayRandomInitialImage();
  } else {
    FinishJudging();
  }
}

void Content::FinishJudging() {
  accuracy = ModerationAccuracy(correctCount, maxImages);
  if (resultText) resultText->Node().SetActive(true);
  if (replayButtonContainer) replayButtonContainer->SetActive(true);
  ModerationResultsPanel::Find(replayButtonContainer.Get())
      .SetTexts("Calculating Results...", "Calculating...");
  // The handle is kept so that ResetGame can stop the animation midway.
  countUp_ = StartRoutine(AnimateResults(accuracy));
  // A pass is stored now, not when the count-up ends, so stopping the routine early does not lose
  // it.
  if (PassesModeration(correctCount, maxImages)) SaveCompletedDialogue();
  isJudgingComplete = true;
  SetThumbsInteractable(false);
}

engine::Routine Content::AnimateResults(float finalAccuracy) {
  const ModerationResultsPanel panel = ModerationResultsPanel::Find(replayButtonContainer.Get());
  panel.SetInteractable(false);
  const engine::GameClock& clock = GetEngine().Clock();
  const double start = clock.Time();
  double elapsed = 0.0;
  // An earlier pass may have left the star in kPassedStarColor.
  if (starFillImage) starFillImage->color = engine::Color::White();
  while (!engine::GameClock::Reached(elapsed, kCountUpSeconds)) {
    elapsed = clock.Time() - start;
    ShowScore(finalAccuracy * CountUpProgress(elapsed, kCountUpSeconds));
    co_await engine::NextFrame{};
  }
  // Sets the exact final value, whatever fraction the last frame of the loop showed.
  ShowScore(finalAccuracy);
  if (PassesModeration(correctCount, maxImages)) {
    OfferContinue(panel);
  } else {
    OfferReplay(panel);
  }
  panel.SetInteractable(true);
}

// The value is a percentage: 80 fills the star to 0.8.
void Content::ShowScore(float value) {
  if (starFillImage) starFillImage->fillAmount = value / 100.0f;
  if (resultText) resultText->text = PercentLabel(value);
}

void Content::OfferReplay(const ModerationResultsPanel& panel) {
  panel.SetTexts("Try Again!", "Replay");
  if (!panel.button) return;
  // Replay and Continue share this button; without the clearing, one press would also run the
  // handlers of earlier results.
  panel.button->onClick.RemoveAllListeners();
  panel.button->onClick.AddListener(this, &Content::OnReplayPressed);
}

void Content::OfferContinue(const ModerationResultsPanel& panel) {
  if (starFillImage) starFillImage->color = kPassedStarColor;
  panel.SetTexts("Congratulations!", "Continue");
  if (!panel.button) return;
  panel.button->onClick.RemoveAllListeners();
  if (panel.Navigation() != nullptr) {
    // The navigation handle is captured by value and looked up at the press, so nothing happens if
    // it no longer leads to an AppsScreenTransition by then.
    panel.button->onClick.AddListener([navigation = panel.navigation] {
      if (auto* handler = dynamic_cast<AppsScreenTransition*>(navigation.Get()))
        handler->TransitionToAppState();
    });
  }
}

void Content::OnReplayPressed() {
  ResetGame();
}

void Content::SaveCompletedDialogue() {
  if (currentMessageSO) {
    engine::PreferenceStore* store =
        HasEngine() ? GetEngine().Service<engine::PreferenceStore>() : nullptr;
    if (store != nullptr) {
      store->SetInt(currentMessageSO->name, 1);
      store->Flush();
      engine::Log::Info("Saving completion for: " + currentMessageSO->name);
    } else {
      engine::Log::Warning("Content: there is no preference store; the completion of " +
                           currentMessageSO->name + " is not kept.");
    }
  }
  // Raised for each pass, even with no conversation set or no store to write to.
  if (!OnAllImagesViewedSuccessfully.Empty()) OnAllImagesViewedSuccessfully.Raise();
}

void Content::HideResults() {
  if (resultText) Hide(&resultText->Node());
  Hide(continueObject.Get());
  Hide(replayButtonContainer.Get());
}

void Content::SetThumbsInteractable(bool interactable) {
  if (thumbsUpButton) thumbsUpButton->interactable = interactable;
  if (thumbsDownButton) thumbsDownButton->interactable = interactable;
}

void Content::OnHandOver(const engine::HandOver& handOver) {
  // The new screen shows the template's defaults: a fresh game, as entering it would start.
  if (handOver.AdoptedAny()) ResetGame();
}

}  // namespace game
