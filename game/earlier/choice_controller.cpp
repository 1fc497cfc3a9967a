/*
 * Puts a choice's two answers on two buttons and passes the clicked answer's target index to a
 * callback.
 */
#include "game/earlier/choice_controller.h"

#include "engine/ui/text.h"
#include "game/earlier/first_text_label.h"

namespace game {

namespace {

// A missing button is skipped and the other still works. The listener keeps its own copy of the
// callback, so the caller's may go out of scope; an empty callback makes the click do nothing.
void SetUp(engine::Button* button, const std::string& answer,
           const std::function<void(std::int32_t)>& onChoiceMade, std::int32_t nextIndex) {
  if (button == nullptr) return;
  if (engine::Text* label = FirstTextLabel(button->Node())) label->text = answer;
  button->onClick.AddListener([onChoiceMade, nextIndex] {
    if (onChoiceMade) onChoiceMade(nextIndex);
  });
}

}  // namespace

void ChoiceController::Setup(const PlayerChoice& choice,
                             const std::function<void(std::int32_t)>& onChoiceMade) {
  SetUp(answerButtonA.Get(), choice.answerA, onChoiceMade, choice.nextIndexA);
  SetUp(answerButtonB.Get(), choice.answerB, onChoiceMade, choice.nextIndexB);
}

}  // namespace game
