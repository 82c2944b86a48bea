#include "game/effects/register_effects.hpp"

#include "engine/content/scene_check.hpp"
#include "engine/scene/registry.hpp"
#include "game/effects/bg_scrollling.hpp"
#include "game/effects/bg_sound_controller.hpp"
#include "game/effects/blink_effect.hpp"
#include "game/effects/hidden_while_held.hpp"
#include "game/effects/leaves_with.hpp"
#include "game/effects/looping_tween_effects.hpp"
#include "game/effects/padlock_shake.hpp"
#include "game/effects/plays_while_tweened.hpp"
#include "game/effects/scroll_script.hpp"
#include "game/effects/slide_effect.hpp"
#include "game/effects/span_between.hpp"
#include "game/looked_up.hpp"

namespace game {

void registerEffectBehaviours() {
    eng::Registry& r = eng::registry();
    r.add<ArrowEffect>("ArrowEffect");
    r.add<DownArrowEffect>("DownArrowEffect");
    r.add<LeftArrowEffect>("LeftArrowEffect");
    r.add<ButtonEffect>("ButtonEffect");
    r.add<ScaleBtnEffect>("ScaleBtnEffect");
    r.add<LoopRotate>("LoopRotate");
    r.add<Rotation>("Rotation");
    r.add<BlinkEffect>("BlinkEffect");
    r.add<HiddenWhileHeld>("HiddenWhileHeld");
    r.add<LeavesWith>("LeavesWith");
    r.add<PadlockShake>("PadlockShake");
    r.add<PlaysWhileTweened>("PlaysWhileTweened");
    r.add<SlideEffect>("SlideEffect");
    r.add<SpanBetween>("SpanBetween");
    r.add<bgScrollling>("bgScrollling");
    looksUp("bgScrollling", bgScrollling::lookedUpNames);
    r.add<ScrollScript>("ScrollScript");
    r.add<BgSoundController>("BgSoundController");
}

}  // namespace game
