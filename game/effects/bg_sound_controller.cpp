#include "game/effects/bg_sound_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/world.hpp"

namespace game {

void BgSoundController::onCreate() {
    // A keeper on its way out (destroyed this frame) leaves the place to this one.
    if (instance && instance.get() != this && !instance->isDestroyed()) {
        world().destroy(object());
        return;
    }
    instance = this;
    if (object().parent())
        eng::log::warning(
            "BgSoundController on \"" + object().name +
            "\": only a root object survives scene loads; its music stops at the next one");
    object().keepAcrossLoads();
}

}  // namespace game
