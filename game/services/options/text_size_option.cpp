/*
 * Turns a slider position into one of three text sizes, names it on the label and stores its
 * number. The start goes the other way, from the stored size to the slider, and uses
 * SetValueWithoutNotify before the handler is attached.
 */
#include "game/services/options/text_size_option.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/io/preference_store.h"
#include "engine/core/unset_references.h"

namespace game {

using DisplayOptions::TextSize;

void TextSizeOption::OnStart() {
  engine::ReportUnsetReferences("TextSizeOption", {{"textSizeSlider", bool(textSizeSlider)}});
  const TextSize stored = DisplayOptions::StoredTextSize(GetEngine());
  ShowName(stored);
  if (engine::Slider* slider = textSizeSlider.Get()) {
    slider->minValue = 0.0f;
    slider->maxValue = 2.0f;
    slider->wholeNumbers = true;
    slider->SetValueWithoutNotify(static_cast<float>(stored));
    // While dragged, the slider's bubble names the step rather than a percentage.
    slider->valueFormatter = [](float step) {
      return std::string(DisplayOptions::TextSizeName(static_cast<TextSize>(std::lround(step))));
    };
    slider->onValueChanged.AddListener(this, &TextSizeOption::SetTextSize);
  }
}

void TextSizeOption::SetTextSize(float step) {
  // NaN, which no slider sends, counts as the normal size.
  const float rounded = std::isnan(step) ? 1.0f : std::round(step);
  // The comparisons bound the value before it becomes an enum, infinities included: 1.4 rounds to
  // 1, 1.5 rounds to 2, -3 gives 0 and 7 gives 2.
  const auto size = static_cast<TextSize>(rounded <= 0.0f ? 0 : rounded >= 2.0f ? 2 : 1);
  ShowName(size);
  // Without a store the name on the label still changes, but the choice is not kept.
  if (engine::PreferenceStore* store = GetEngine().Service<engine::PreferenceStore>()) {
    store->SetInt(DisplayOptions::TextSizeKey, static_cast<std::int32_t>(size));
    store->Flush();
  }
}

void TextSizeOption::ShowName(TextSize size) {
  if (sizeNameText) sizeNameText->text = std::string(DisplayOptions::TextSizeName(size));
}

}  // namespace game
