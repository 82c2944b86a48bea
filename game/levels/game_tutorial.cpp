#include "game/levels/game_tutorial.hpp"

#include "engine/runtime/world.hpp"
#include "game/levels/objectives.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {
constexpr float messageGap = 3;  // seconds of game time between an answer and the next message
}  // namespace

void GameTutorial::describe(eng::TypeBuilder<GameTutorial>& t) {
    t.field<&GameTutorial::Instruction>("Instruction");
    t.field<&GameTutorial::MsgPanel>("MsgPanel");
    t.field<&GameTutorial::nextMsg>("nextMsg");
    t.field<&GameTutorial::x>("x");
    t.method<&GameTutorial::ShowInstruction>("ShowInstruction");
}

void GameTutorial::onStart() {
    MsgPanel->setActive(true);
    entryAt(Instruction, 0, "Instruction")->setActive(true);
    nextMsg = true;
    x += 1;
}

void GameTutorial::ShowInstruction(int count) {
    // During the gap x already names the next message but nextMsg is false, so early answers are
    // dropped rather than saved.
    if (!nextMsg || x != count) return;
    x = count + 1;
    // The gap is measured in game time, so a clock stopped at scale 0 would never finish it.
    world().clock.setTimeScale(1);
    MsgPanel->setActive(false);
    entryAt(Instruction, static_cast<std::size_t>(count - 1), "Instruction")->setActive(false);
    nextMsg = false;
    startRoutine(ShowNextMsg(count));
}

eng::TimedRoutine GameTutorial::ShowNextMsg(int answered) {
    co_await eng::WaitSeconds{messageGap};
    // Numbers start at 1 and entries at 0, so the answered number is the next entry's index. Of
    // three messages, answering 2 opens entry 2, and answering 3 ends the tutorial.
    if (answered != static_cast<int>(Instruction.size())) {
        MsgPanel->setActive(true);
        entryAt(Instruction, static_cast<std::size_t>(answered), "Instruction")->setActive(true);
        nextMsg = true;
    } else {
        completeObjective(world());
    }
}

}  // namespace game
