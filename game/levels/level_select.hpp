#pragma once
// LevelSelect: the level-selection screen. Level buttons past the highest
// unlocked level are locked; a chosen level is written into the game state,
// the loading screen shows, and 5 s later the play scene "GamePlay" loads in
// the background. The bar fills steadily through the wait (to 0.9) and then
// follows the load, so it never stands empty. Back, quit, and the Android back
// key (main menu) are served here too.
#include <memory>
#include <vector>

#include "engine/scene/async_operation.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"
#include "engine/ui/controls.hpp"

namespace game {

class LevelSelect : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> Load_Screen;           // shown once a level is chosen
    bool Locked = false;                              // lock the levels past the unlocked one
    std::vector<eng::Ref<eng::Button>> LevelButtons;  // entry i starts level i+1
    std::shared_ptr<eng::AsyncOperation> async;       // the running load of "GamePlay"
    eng::Ref<eng::Slider> FillBar;                    // the load's progress, 0 to 1

    void onStart() override;  // empties the bar and locks the buttons
    void onFrame() override;  // the back key; the bar follows the load

    void PlayLevel(int level);
    void BackBtn();  // the scene before this one in the scene list
    void GameQuit();

    static void describe(eng::TypeBuilder<LevelSelect>& t);

  private:
    void LevelStatus();
    eng::TimedRoutine AdWait();      // 5 s, then LevelStart
    eng::TimedRoutine LevelStart();  // loads "GamePlay" in the background

    float waited_ = -1;  // game seconds of the wait before the load; below 0 until a choice
};

}  // namespace game
