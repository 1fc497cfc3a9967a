#include "game/services/behaviours/image_animator.h"

#include <cstddef>

#include "engine/core/engine.h"
#include "engine/core/game_clock.h"

namespace game {

void ImageAnimator::OnCreate() {
  if (!spriteRenderer) spriteRenderer = GetComponent<engine::Image>();
  m_Frame = 1.0;  // the first step comes on the first frame that time runs
  if (randomStartingFrame) {
    // From the first to the last but one; with one picture (or none) the start is 0.
    const int count = static_cast<int>(sprites.size());
    m_Index = GetEngine().Rng().Range(0, count - 1);
  }
}

void ImageAnimator::OnUpdate() {
  const engine::GameClock& clock = GetEngine().Clock();
  if (clock.TimeScale() == 0.0) return;
  const int count = static_cast<int>(sprites.size());
  if (!loop && m_Index == count) return;  // ended: the last picture stays
  m_Frame += clock.DeltaTime() * static_cast<double>(speedModifier);
  if (!engine::GameClock::Reached(m_Frame, kFrameTime)) return;
  m_Frame = 0.0;  // the surplus is dropped, not carried over
  if (!IndexInRange()) {
    if (loop) m_Index = 0;
    return;
  }
  Show(m_Index);
  ++m_Index;
  if (m_Index >= count && loop) m_Index = 0;
}

double ImageAnimator::NextUpdateDue() const {
  if (!HasEngine() || GetEngine().Clock().TimeScale() == 0.0) return kNothingDue;
  return !loop && m_Index == static_cast<int>(sprites.size()) ? kNothingDue : 0.0;
}

void ImageAnimator::SetIndex(int index) {
  m_Index = index;
}

void ImageAnimator::Draw() {
  if (IndexInRange()) Show(m_Index);
}

bool ImageAnimator::IndexInRange() const {
  return m_Index >= 0 && static_cast<std::size_t>(m_Index) < sprites.size();
}

void ImageAnimator::Show(int index) {
  if (spriteRenderer) spriteRenderer->picture = sprites[static_cast<std::size_t>(index)];
}

}  // namespace game
