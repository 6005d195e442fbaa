/*
 * Adds the hint and answer component types to the engine's registry, each under a string equal to
 * its class name. The strings are written out by hand, so renaming a class leaves its registered
 * name as it was.
 */
#include "game/hints/register_hints.hpp"

#include "engine/scene/registry.hpp"
#include "game/hints/hint_button.hpp"
#include "game/hints/hint_controller.hpp"
#include "game/hints/hint_page.hpp"
#include "game/hints/posed_views.hpp"
#include "game/hints/view_base.hpp"
#include "game/hints/view_board.hpp"
#include "game/hints/view_parts.hpp"

namespace game {

void RegisterHints(engine::Registry& registry) {
  registry.Add<HintController>("HintController");
  registry.Add<HintButton>("HintButton");
  registry.Add<HintBoard>("HintBoard");
  registry.Add<AnswerBoard>("AnswerBoard");
  registry.Add<HintBase>("HintBase");
  registry.Add<AnswerBase>("AnswerBase");
  registry.Add<HintPage>("HintPage");
  registry.Add<HintRightButton>("HintRightButton");
  registry.Add<HintLeftButton>("HintLeftButton");
  registry.Add<HintCloseButton>("HintCloseButton");
  registry.Add<HintAnswerButton>("HintAnswerButton");
  registry.Add<HintTapImage>("HintTapImage");
  registry.Add<AnswerJPN>("AnswerJPN");
  registry.Add<HintPageAddObj>("HintPageAddObj");
  registry.Add<SampleHintBase>("SampleHintBase");
  registry.Add<SampleAnswerBase>("SampleAnswerBase");
  registry.Add<SampleAnswerDial>("SampleAnswerDial");
  // The views that pose one particular gimmick have a registration function of their own, beside
  // their declarations, and so do not appear in the list above.
  RegisterPosedViews(registry);
}

}  // namespace game
