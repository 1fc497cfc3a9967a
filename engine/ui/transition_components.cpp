/*
 * Puts the screen transition and two switches into the component registry under the names scene
 * files use, with the fields and methods that data may reach bound by member pointer.
 */
#include "engine/ui/transition_components.h"

#include "engine/data/component_registry.h"
#include "engine/ui/active_switch.h"
#include "engine/ui/cut_point_switch.h"
#include "engine/ui/transition_settings_field.h"
#include "engine/ui/transition_effect.h"

namespace engine {

void RegisterTransitionComponents(ComponentRegistry& registry) {
  registry.Enum<TransitionLook>({{"Fade", TransitionLook::Fade}});
  // Registered without fields or methods: Play takes its settings from the caller each time.
  registry.Register<TransitionEffect>("TransitionEffect");
  registry.Register<ActiveSwitch>("ActiveSwitch")
      .Field("target", &ActiveSwitch::target)
      .Field("hideTargetOnStart", &ActiveSwitch::hideTargetOnStart)
      .Method("Show", &ActiveSwitch::Show)
      .Method("Hide", &ActiveSwitch::Hide)
      .Method("Toggle", &ActiveSwitch::Toggle);
  registry.Register<CutPointSwitch>("CutPointSwitch")
      .Field("target", &CutPointSwitch::target)
      .Method("ShowUntilNextCut", &CutPointSwitch::ShowUntilNextCut);
}

}  // namespace engine
