#include "game/levels/level_manager.hpp"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/runtime/world.hpp"
#include "game/flow/build_indices.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/preferences.hpp"
#include "game/scene_access.hpp"
#include "game/shop/bus_selection.hpp"

namespace game {

namespace {

constexpr float resultDelay = 2;  // seconds of game time from the end to the result dialog
constexpr float tickPeriod = 1;   // seconds of game time between countdown ticks
constexpr float hurryFrom = 15;   // seconds left from which the countdown turns red
constexpr const char* lost = "Loose";
constexpr eng::Color hurryColor{1, 0, 0, 1};

// A number written with at least two digits, zero-padded after its sign ("05", "-05", "60").
std::string twoDigits(int n) {
    // Padding works on the bare digits, before the sign is put back; otherwise "-5" would already
    // count as two characters and get no zero.
    std::string digits = std::to_string(std::abs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

// "mm:ss" of the whole seconds of a countdown; minutes are not wrapped into hours.
std::string clockText(float secondsLeft) {
    const int t = static_cast<int>(secondsLeft);  // truncated toward zero
    return twoDigits(t / 60) + ":" + twoDigits(t % 60);
}

}  // namespace

void LevelManager::describe(eng::TypeBuilder<LevelManager>& t) {
    t.field<&LevelManager::usingBusSelection>("usingBusSelection");
    t.field<&LevelManager::PlayerMain>("PlayerMain");
    t.field<&LevelManager::Game_Elements>("Game_Elements");
    t.field<&LevelManager::SFX_Elements>("SFX_Elements");
    t.field<&LevelManager::Levels>("Levels");
    t.field<&LevelManager::Current>("Current");
    t.field<&LevelManager::isTimerEnabled>("isTimerEnabled");
    t.field<&LevelManager::player>("player");
    t.field<&LevelManager::StartLevel>("StartLevel");
    t.field<&LevelManager::LevelTime>("LevelTime");
    t.field<&LevelManager::Objectives>("Objectives");
    t.method<&LevelManager::HideInstruction>("HideInstruction");
    t.method<&LevelManager::PauseGame>("PauseGame");
    t.method<&LevelManager::ResumeGame>("ResumeGame");
    t.method<&LevelManager::RetryLevel>("RetryLevel");
    t.method<&LevelManager::NextLevel>("NextLevel");
    t.method<&LevelManager::MainMenu>("MainMenu");
    t.method<&LevelManager::OnShowLeaderBoard>("OnShowLeaderBoard");
    t.method<&LevelManager::OnAddScoreToLeaderBorad>("OnAddScoreToLeaderBorad");
    t.method<&LevelManager::ShowInstruction>("ShowInstruction");
    t.method<&LevelManager::OnLevelCheck>("OnLevelCheck");
    t.method<&LevelManager::GameTimer>("GameTimer");
}

void LevelManager::onCreate() {
    GameManager& game = GameManager::Instance();
    if (game.SessionStatus != 1) game.CurrentLevel = StartLevel;
    Current = game.CurrentLevel;
}

void LevelManager::onStart() {
    GameManager::Instance().GameStatus.reset();
    isTimerEnabled = currentLevel().isTimeBased;
    Game_Elements.Timer->setActive(isTimerEnabled);
    SpawnPlayer();
    ActivateLevel();
    ShowInstruction();
    if (isTimerEnabled) callRepeating("GameTimer", 0, tickPeriod);
}

void LevelManager::onFrame() {
    if (world().platform.isAndroid() && world().input.backKeyHeld())
        Game_Elements.GameExit->setActive(true);
}

void LevelManager::onDisable() {
    for (const eng::Ref<eng::AudioSource>& source : allAudioSource)
        if (eng::AudioSource* s = source.get(); s && s->object().keptAcrossLoads())
            s->setEnabled(true);
}

const Level_Data& LevelManager::currentLevel() const {
    return entryAt(Levels, Current - 1, "Levels");
}

bool LevelManager::isLost() const { return GameManager::Instance().GameStatus == lost; }

void LevelManager::SpawnPlayer() {
    eng::SceneObject* vehicle = &*PlayerMain;
    if (usingBusSelection) {
        const int number = BusSelection::vehcileNumber;
        // Numbers count from 1: with 3 children, 3 picks child 2, while 0 and 4 throw before
        // anything is moved.
        if (number < 1 || static_cast<std::size_t>(number) > PlayerMain->childCount())
            throw std::out_of_range("PlayerMain has no vehicle " + std::to_string(number) +
                                    " (it has " + std::to_string(PlayerMain->childCount()) + ")");
        vehicle = &PlayerMain->child(number - 1);
        // Its siblings are not switched off here; activeVehicle takes the first active child that
        // drives, so the others have to be inactive already.
        vehicle->setActive(true);
    }
    const Level_Data& level = currentLevel();
    vehicle->setPosition(level.SpawnPoint->position());
    vehicle->setRotation(level.SpawnPoint->rotation());
}

void LevelManager::ActivateLevel() {
    const Level_Data& level = currentLevel();
    level.LevelObject->setActive(true);
    // Play counts down these copies, so the entry in Levels keeps its starting values.
    Objectives = level.Objective;
    LevelTime = level.LevelTime;
}

void LevelManager::ShowInstruction() {
    world().audioPaused = true;
    Game_Elements.InstructionText->text = currentLevel().Instruction;
    Game_Elements.Instruction_Panel->setActive(true);
    world().clock.setTimeScale(0);
}

void LevelManager::HideInstruction() {
    world().audioPaused = false;
    world().clock.setTimeScale(1);
    Game_Elements.Instruction_Panel->setActive(false);
}

void LevelManager::PauseGame() {
    world().clock.setTimeScale(0);
    world().audioPaused = true;
}

void LevelManager::ResumeGame() {
    world().clock.setTimeScale(1);
    world().audioPaused = false;
}

void LevelManager::reloadThisScene() {
    Game_Elements.LoadingScreen->setActive(true);
    world().scenes.load(world().scenes.activeIndex());
}

void LevelManager::RetryLevel() { reloadThisScene(); }

void LevelManager::NextLevel() {
    if (Current == static_cast<int>(Levels.size())) return;
    GameManager& game = GameManager::Instance();
    game.CurrentLevel += 1;
    // Without this, a scene started directly would fall back to StartLevel in awake after the
    // reload.
    game.SessionStatus = 1;
    reloadThisScene();
}

void LevelManager::MainMenu() {
    Game_Elements.LoadingScreen->setActive(true);
    world().scenes.load(mainMenuIndex);
}

void LevelManager::GameTimer() {
    // Counting stops once the level is won or lost, though the tick keeps firing until
    // OnLevelStatus cancels it.
    if (LevelTime >= 0 && !isLost() && Objectives > 0) LevelTime -= 1;
    Game_Elements.Timer_txt->text = clockText(LevelTime);
    // From 16 the tick gives 15, which turns the text red and starts the sound; from 1 it gives 0,
    // which skips this branch and loses the level.
    if (LevelTime <= hurryFrom && LevelTime > 0) {
        Game_Elements.Timer_txt->color = hurryColor;
        SFX_Elements.CoundDownSFX->setActive(true);
    } else if (LevelTime == 0 && !isLost() && Objectives > 0) {
        // The loss is recorded before OnLevelCheck, which with objectives still open would
        // otherwise return without a result.
        GameManager::Instance().GameStatus = lost;
        SFX_Elements.CoundDownSFX->setActive(false);
        OnLevelCheck();
    }
}

void LevelManager::OnLevelCheck() {
    std::string clip;
    if (Objectives <= 0)
        clip = SFX_Elements.LevelCompleteSFX;
    else if (isLost())
        clip = SFX_Elements.LevelFailedSFX;
    else
        return;
    SFX_Elements.Background_SFX->setActive(false);
    StopAllSounds();
    SFX_Elements.FXAudioSource->playOneShot(clip);
    startRoutine(OnLevelStatus());
}

void LevelManager::StopAllSounds() {
    allAudioSource.clear();
    world().forEachObject([&](eng::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (eng::AudioSource* source : o.getAll<eng::AudioSource>())
            allAudioSource.emplace_back(source);
    });
    // FXAudioSource may be in this list too, so it is enabled again afterwards for the result
    // clip.
    for (const eng::Ref<eng::AudioSource>& source : allAudioSource) source->setEnabled(false);
    SFX_Elements.FXAudioSource->setEnabled(true);
}

eng::TimedRoutine LevelManager::OnLevelStatus() {
    co_await eng::WaitSeconds{resultDelay};
    cancelCalls();
    SFX_Elements.CoundDownSFX->setActive(false);
    if (isLost()) {
        Game_Elements.LevelFailed->setActive(true);
    } else {
        // The next level's unlock and the coins its dialog rewards reach the disk together or
        // not at all: a kill between two commits would lose one of them.
        std::optional<eng::SettingsStore::WriteGroup> win;
        if (world().settings) win.emplace(world().settings->groupWrites());
        UpdateLevel();
        const bool last = Current == static_cast<int>(Levels.size());
        (last ? Game_Elements.FinalComplete : Game_Elements.LevelComplete)->setActive(true);
    }
    world().clock.setTimeScale(0);
}

void LevelManager::UpdateLevel() {
    const int unlocked = Preferences::Instance().Level();
    // With 10 levels and 4 unlocked, winning 4 stores 5; replaying 2 or winning 10 stores nothing.
    if (Current == unlocked && Current < static_cast<int>(Levels.size()))
        Preferences::Instance().Level(unlocked + 1);
}

}  // namespace game
