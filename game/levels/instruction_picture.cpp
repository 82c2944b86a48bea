#include "game/levels/instruction_picture.hpp"

#include "engine/runtime/world.hpp"
#include "game/levels/level_manager.hpp"
#include "game/levels/objectives.hpp"

namespace game {

void InstructionPicture::describe(eng::TypeBuilder<InstructionPicture>& t) {
    t.field<&InstructionPicture::pictures>("pictures");
}

void InstructionPicture::onEnable() {
    // Level 3 shows entry 2; past the list's end nothing shows.
    const int shown = levelManagerOf(world()).Current - 1;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i]->setActive(static_cast<int>(i) == shown);
}

}  // namespace game
