/*
 * Registers the engine's part kinds by calling each service's own function in turn, so a new
 * service's kinds are included only once its call is added here.
 */
#include "engine/runtime/engine_part_types.hpp"

#include "engine/animation/animation_part_types.hpp"
#include "engine/audio/audio_part_types.hpp"
#include "engine/physics/physics_part_types.hpp"
#include "engine/render/render_part_types.hpp"
#include "engine/scene/scene_part_types.hpp"
#include "engine/ui/ui_part_types.hpp"

namespace eng {

void registerEnginePartTypes() {
    registerScenePartTypes();
    registerPhysicsPartTypes();
    registerUiPartTypes();
    registerRenderPartTypes();
    registerAudioPartTypes();
    registerAnimationPartTypes();
}

}  // namespace eng
