#pragma once
// LevelManager: runs one level of a play scene that holds several levels side
// by side. It picks the level from the game state, puts the chosen vehicle on
// the level's spawn point, shows the instruction with the game frozen, counts
// down in timed levels, decides win or loss, shows the result dialog 2 s later
// (time frozen again), unlocks the next level, and serves the scene's pause,
// resume, retry, next-level and main-menu controls and the Android back key.
// Its object is tagged "GameController", by which the tutorial finds it.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"
#include "game/levels/level_records.hpp"

namespace game {

class LevelManager : public eng::Behaviour {
  public:
    bool usingBusSelection = false;         // the vehicle is PlayerMain's child chosen in the yard
    eng::Ref<eng::SceneObject> PlayerMain;  // the vehicle, or the parent of one child per vehicle
    Game_Dialogues Game_Elements;
    SFX_Objects SFX_Elements;
    std::vector<Level_Data> Levels;  // level n is entry n-1
    int Current = 0;                 // the level being played, from 1
    bool isTimerEnabled = false;
    eng::Ref<eng::SceneObject> player;  // kept for the scene's layout; unused
    int StartLevel = 1;                 // played when no level was chosen in this process
    float LevelTime = 0;                // seconds left on the countdown
    int Objectives = 0;                 // objectives still open
    std::vector<eng::Ref<eng::AudioSource>> allAudioSource;  // silenced by the last StopAllSounds

    void onCreate() override;  // chooses Current
    void onStart() override;   // sets the level up and shows its instruction
    void onFrame() override;   // Android back key: the exit dialog
    // Gives back the sound of the audio sources it silenced that outlive this scene
    // (the background music kept across loads), so the music comes back after the level.
    void onDisable() override;

    // Controls.
    void HideInstruction();  // starts play
    void PauseGame();
    void ResumeGame();
    void RetryLevel();
    void NextLevel();  // nothing on the last level
    void MainMenu();
    void OnShowLeaderBoard() {}
    void OnAddScoreToLeaderBorad() {}

    void ShowInstruction();  // freezes the game behind the instruction panel
    void OnLevelCheck();     // ends the level when its objectives are done or its time ran out
    void GameTimer();        // one tick of the countdown, every second of game time

    static void describe(eng::TypeBuilder<LevelManager>& t);

  private:
    void SpawnPlayer();
    void ActivateLevel();
    void StopAllSounds();
    void UpdateLevel();
    eng::TimedRoutine OnLevelStatus();  // 2 s after the end: the result dialog

    const Level_Data& currentLevel() const;
    bool isLost() const;
    void reloadThisScene();
};

}  // namespace game
