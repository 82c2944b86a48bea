#pragma once
// GameTutorial: a fixed sequence of tutorial messages, one at a time on a
// panel. The level's events answer the message shown by calling
// ShowInstruction with its number; the panel hides, and 3 s later the next
// message shows. Once the last one is answered the tutorial counts as one
// objective of the level: it lowers the level manager's open objectives and
// asks it to check for the end.
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"

namespace game {

class GameTutorial : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::SceneObject>> Instruction;  // the messages; message n is entry n-1
    eng::Ref<eng::SceneObject> MsgPanel;                  // the panel they appear on
    bool nextMsg = false;  // a message is shown and waits for its answer
    int x = 0;             // the message the next answer must name

    void onStart() override;  // shows message 1

    // The player did what message count asked; any other number, or a repeat, is ignored.
    void ShowInstruction(int count);

    static void describe(eng::TypeBuilder<GameTutorial>& t);

  private:
    eng::TimedRoutine ShowNextMsg(int x);  // 3 s later: message x+1, or the objective done
};

}  // namespace game
