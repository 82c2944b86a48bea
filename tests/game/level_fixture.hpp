#pragma once
// A level scene for the level framework's tests, at build index 4: a level
// manager on "GameController" with three levels side by side (the second timed
// for 20 s), three vehicles under PlayerMain, and every dialog, label and
// sound object of its records. The game state is reset around each test and
// the stored progress starts from an empty store.
#include <string>
#include <vector>

#include "engine/render/text_label.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/preferences.hpp"
#include "game/levels/level_manager.hpp"
#include "game/shop/bus_selection.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/stored_settings.hpp"

namespace game_test {

inline constexpr int levelSceneIndex = 4;

class LevelSceneTest : public GameTest {
  protected:
    LevelSceneTest() { resetProgress(); }
    ~LevelSceneTest() override { resetProgress(); }

    static void resetProgress() {
        game::GameManager& gm = game::GameManager::Instance();
        gm.CurrentLevel = 1;
        gm.GameStatus.reset();
        gm.SessionStatus = 0;
        game::Preferences::Instance().Level(1);
        game::BusSelection::vehcileNumber = 1;
    }
    // Chooses the level as the level-select screen does.
    static void chooseLevel(int level) {
        game::GameManager::Instance().CurrentLevel = level;
        game::GameManager::Instance().SessionStatus = 1;
    }

    // Builds the level scene; `more` adds to it before the manager wakes.
    void openLevelScene(std::function<void()> more = [] {}) {
        openScene(levelSceneIndex, [&, more] {
            eng::SceneObject& controller = object("GameController");
            controller.tag = "GameController";
            controller.setActive(false);
            manager = &controller.add<game::LevelManager>();
            manager->usingBusSelection = true;
            eng::SceneObject& vehicles = object("PlayerMain");
            manager->PlayerMain = vehicles;
            for (int i = 0; i < 3; ++i)
                object("Vehicle" + std::to_string(i + 1), {0, 0, 0}, &vehicles).setActive(false);
            const float times[] = {0, 20, 0};
            for (int i = 0; i < 3; ++i) {
                eng::SceneObject& root = object("Level" + std::to_string(i + 1));
                root.setActive(false);
                eng::SceneObject& spawn =
                    object("Spawn" + std::to_string(i + 1), {40.f * i + 2, -1.5f, 0});
                spawn.setLocalEulerAngles({0, 0, 5.f * i});
                manager->Levels.push_back(
                    {root, spawn, i + 1, times[i] > 0, times[i], "Level " + std::to_string(i + 1)});
            }
            game::Game_Dialogues& d = manager->Game_Elements;
            d.LevelComplete = hidden("LevelComplete");
            d.FinalComplete = hidden("FinalComplete");
            d.LevelFailed = hidden("LevelFailed");
            d.GameExit = hidden("GameExit");
            d.Instruction_Panel = hidden("InstructionPanel");
            d.LoadingScreen = hidden("LoadingScreen");
            d.Timer = &object("Timer");
            d.Timer_txt = &object("TimerText", {0, 0, 0}, d.Timer.get()).add<eng::TextLabel>();
            d.Timer_txt->color = {1, 1, 1, 1};
            d.InstructionText = &object("InstructionText").add<eng::TextLabel>();
            game::SFX_Objects& s = manager->SFX_Elements;
            s.Background_SFX = &object("Ambience");
            ambience = &sound(*s.Background_SFX);
            s.FXAudioSource = &sound(object("FX"));
            s.LevelCompleteSFX = "sounds/win.wav";
            s.LevelFailedSFX = "sounds/fail.wav";
            s.CoundDownSFX = hidden("CountDown");
            more();
            controller.setActive(true);
        });
    }
    eng::SceneObject* hidden(const std::string& name) {
        eng::SceneObject& o = object(name);
        o.setActive(false);
        return &o;
    }
    bool shown(const std::string& name) const {
        eng::SceneObject* o = world.findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeInHierarchy();
    }
    const std::string& timerText() const { return manager->Game_Elements.Timer_txt->text; }
    bool timerRed() const {
        const eng::Color c = manager->Game_Elements.Timer_txt->color;
        return c.r == 1 && c.g == 0 && c.b == 0 && c.a == 1;
    }
    // Opens the level scene on a level and dismisses its instruction.
    void play(int level) {
        chooseLevel(level);
        openLevelScene();
        frames(1);
        manager->HideInstruction();
    }

    StoredSettings settings{&world};  // stored progress starts empty in each test
    game::LevelManager* manager = nullptr;
    eng::AudioSource* ambience = nullptr;
};

}  // namespace game_test
