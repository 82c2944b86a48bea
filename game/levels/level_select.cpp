#include "game/levels/level_select.hpp"

#include <algorithm>

#include "engine/runtime/world.hpp"
#include "game/flow/build_indices.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/preferences.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {
constexpr float loadWait = 5;       // seconds of game time between the choice and the load
constexpr float preparedAt = 0.9f;  // progress from which the bar shows full
constexpr const char* playScene = "GamePlay";
}  // namespace

void LevelSelect::describe(eng::TypeBuilder<LevelSelect>& t) {
    t.field<&LevelSelect::Load_Screen>("Load_Screen");
    t.field<&LevelSelect::Locked>("Locked");
    t.field<&LevelSelect::LevelButtons>("LevelButtons");
    t.field<&LevelSelect::FillBar>("FillBar");
    t.method<&LevelSelect::PlayLevel>("PlayLevel");
    t.method<&LevelSelect::BackBtn>("BackBtn");
    t.method<&LevelSelect::GameQuit>("GameQuit");
}

void LevelSelect::onStart() {
    FillBar->setValue(0);
    LevelStatus();
}

void LevelSelect::LevelStatus() {
    const int unlocked = Preferences::Instance().Level();
    // Entry i is level i+1, so with 3 unlocked, entries 0 to 2 are left alone and entry 3, level
    // 4, is the first locked.
    for (std::size_t i = 0; i < LevelButtons.size(); ++i)
        if (unlocked <= static_cast<int>(i) && Locked) LevelButtons[i]->interactable = false;
}

void LevelSelect::onFrame() {
    if (world().platform.isAndroid() && world().input.backKeyHeld())
        world().scenes.load(mainMenuIndex);
    if (waited_ >= 0 && !async) {
        // The wait fills the bar steadily up to where the load takes it on. Game time: it
        // stands still while an advert holds the game and goes on once it closes.
        waited_ = std::min(loadWait, waited_ + world().clock.deltaTime());
        FillBar->setValue(preparedAt * waited_ / loadWait);
    }
    if (async) {
        FillBar->setValue(std::max(FillBar->value, async->progress));
        if (async->progress >= preparedAt) FillBar->setValue(1);
    }
}

void LevelSelect::PlayLevel(int level) {
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level;
    game.SessionStatus = 1;
    Load_Screen->setActive(true);
    if (waited_ < 0) waited_ = 0;
    startRoutine(AdWait());
}

eng::TimedRoutine LevelSelect::AdWait() {
    co_await eng::WaitSeconds{loadWait};
    startRoutine(LevelStart());
}

eng::TimedRoutine LevelSelect::LevelStart() {
    async = world().scenes.loadAsync(playScene);
    co_await async;
}

void LevelSelect::BackBtn() { world().scenes.load(world().scenes.activeIndex() - 1); }

void LevelSelect::GameQuit() { world().platform.quit(); }

}  // namespace game
