// The level manager: choosing and setting up a level, the instruction, the
// countdown, win and loss with their dialogs, the stored progress, the scene's
// controls, the back key and the sounds it silences.
#include <map>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_system.hpp"
#include "game/levels/objectives.hpp"
#include "tests/game/level_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

// Records the clips started, for the result sound played once on FXAudioSource.
class ClipRecorder : public eng::AudioBackend {
  public:
    // Accepts every file without looking for it, so the fixture's clip names need no sounds on
    // disk.
    bool load(const std::filesystem::path&, std::string&) override { return true; }
    eng::VoiceId play(const std::filesystem::path& file, float, bool) override {
        started.push_back(file.filename().string());
        // The size after the append serves as the voice id: the first clip gets 1, the second 2,
        // and no two clips share one.
        return static_cast<eng::VoiceId>(started.size());
    }
    void stop(eng::VoiceId) override {}
    // A voice counts as playing for good, even after stop, so a test on this backend cannot wait
    // for a clip to end.
    bool isPlaying(eng::VoiceId) const override { return true; }
    void setVolume(eng::VoiceId, float) override {}
    void setPaused(bool) override {}
    void advance(float) override {}
    bool hasDevice() const override { return false; }
    std::vector<std::string> started;
};

class LevelManagerTest : public LevelSceneTest {};

TEST_F(LevelManagerTest, PlaysTheChosenLevelOrElseItsStartLevel) {
    // Of the three session values tried, only 1 honours the chosen level: with 3 chosen and a
    // start level of 2, session 1 plays 3 and session 0 plays 2. The last case shows that 2 falls
    // back to the start level as well.
    struct Case {
        int session, chosen, startLevel, played;
    };
    for (const Case c : {Case{1, 3, 2, 3}, Case{0, 3, 2, 2}, Case{2, 3, 1, 1}}) {
        resetProgress();
        GameManager::Instance().SessionStatus = c.session;
        GameManager::Instance().CurrentLevel = c.chosen;
        // StartLevel goes in through the builder's hook, which runs while the controller is still
        // switched off; set after the scene has opened, it would come too late for the choice of
        // level.
        openLevelScene([&] { manager->StartLevel = c.startLevel; });
        frames(1);
        EXPECT_EQ(manager->Current, c.played) << c.session;
        EXPECT_EQ(GameManager::Instance().CurrentLevel, c.played);
        EXPECT_TRUE(shown("Level" + std::to_string(c.played)));
    }
}

TEST_F(LevelManagerTest, StartPutsTheChosenVehicleOnTheSpawnPointAndFreezesBehindTheInstruction) {
    // A result left over from an earlier round. The start has to clear it, which the has_value
    // check below confirms.
    GameManager::Instance().GameStatus = "Loose";
    // Vehicle numbers count from 1, so 2 means the second child of PlayerMain.
    BusSelection::vehcileNumber = 2;
    chooseLevel(3);
    openLevelScene();
    frames(1);
    eng::SceneObject* vehicle = world.findAny("Vehicle2");
    EXPECT_TRUE(vehicle->activeInHierarchy());
    EXPECT_FALSE(world.findAny("Vehicle1")->activeSelf());
    EXPECT_FALSE(world.findAny("Vehicle3")->activeSelf());
    // Level 3 has index 2, so the fixture put its spawn point at x = 40 * 2 + 2 = 82 and turned it
    // by 5 * 2 = 10 degrees. The vehicle must take over both.
    EXPECT_TRUE(near3(vehicle->position(), {82, -1.5f, 0}));
    EXPECT_NEAR(vehicle->eulerAngles().z, 10, 1e-3);
    EXPECT_FALSE(GameManager::Instance().GameStatus.has_value());
    // A fixture level asks for as many objectives as its number, and only level 2 is timed.
    EXPECT_EQ(manager->Objectives, 3);
    EXPECT_FALSE(manager->isTimerEnabled);
    EXPECT_FALSE(shown("Timer"));
    EXPECT_TRUE(shown("InstructionPanel"));
    EXPECT_EQ(manager->Game_Elements.InstructionText->text, "Level 3");
    EXPECT_EQ(world.clock.timeScale(), 0);
    EXPECT_TRUE(world.audioPaused);

    manager->HideInstruction();
    EXPECT_FALSE(shown("InstructionPanel"));
    EXPECT_EQ(world.clock.timeScale(), 1);
    EXPECT_FALSE(world.audioPaused);
}

TEST_F(LevelManagerTest, AVehicleNumberPlayerMainLacksStopsTheSetUpThere) {
    // One more than the three vehicles the fixture puts under PlayerMain. The fixture's destructor
    // sets this static back to 1, so the next test does not inherit it.
    BusSelection::vehcileNumber = 4;
    openLevelScene();
    frames(1);
    EXPECT_TRUE(loggedFault());
    EXPECT_FALSE(shown("Level1"));
    EXPECT_FALSE(shown("InstructionPanel"));
}

TEST_F(LevelManagerTest, TimedLevelOfTwentySecondsTurnsRedAtFifteenAndIsLostAtZero) {
    auto backend = std::make_unique<ClipRecorder>();
    // Taken before the move because the pointer is empty afterwards. The recorder itself stays
    // where it is, so the reference holds for as long as the audio system keeps the backend.
    ClipRecorder& clips = *backend;
    world.audio.open(std::move(backend));
    chooseLevel(2);
    openLevelScene();
    frames(1);
    EXPECT_TRUE(manager->isTimerEnabled);
    EXPECT_TRUE(shown("Timer"));
    EXPECT_EQ(timerText(), "00:19") << "the first tick lowers the time at once";
    seconds(3);
    EXPECT_EQ(timerText(), "00:19") << "time stands still behind the instruction";
    // From here a tick comes with each second of game time: 3.5 s take 19 down to 16, and 4.5 s
    // take it to 15. The odd half second keeps the checks midway between two ticks, so small frame
    // time errors cannot tip them.
    manager->HideInstruction();
    seconds(3.5f);
    EXPECT_EQ(timerText(), "00:16");
    EXPECT_FALSE(timerRed());
    EXPECT_FALSE(shown("CountDown"));
    seconds(1);
    EXPECT_EQ(timerText(), "00:15");
    EXPECT_TRUE(timerRed());
    EXPECT_TRUE(shown("CountDown"));
    seconds(15);  // the tick that reaches 0 was half a second ago
    EXPECT_EQ(timerText(), "00:00");
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
    EXPECT_FALSE(shown("CountDown"));
    EXPECT_FALSE(shown("Ambience"));
    EXPECT_EQ(clips.started, (std::vector<std::string>{"fail.wav"}));
    // The time ran out 19 s after the instruction was dismissed. These two checks fall at 20.9 s
    // and 21.1 s, on either side of the 2 s delay before the dialog.
    seconds(1.4f);
    EXPECT_FALSE(shown("LevelFailed"));
    seconds(0.2f);
    EXPECT_TRUE(shown("LevelFailed"));
    EXPECT_FALSE(shown("LevelComplete"));
    EXPECT_EQ(world.clock.timeScale(), 0);
    EXPECT_EQ(Preferences::Instance().Level(), 1);
}

TEST_F(LevelManagerTest, DoneObjectivesStopTheCountdownAndWinAtTheNextCheck) {
    // By the time play() returns, the first tick has made 19 of the 20 seconds; two more leave 17.
    play(2);
    seconds(2);
    EXPECT_EQ(timerText(), "00:17");
    manager->Objectives = 0;
    seconds(3);
    EXPECT_EQ(manager->LevelTime, 17) << "ticks rewrite the text but no longer lower the time";
    EXPECT_FALSE(shown("LevelComplete"));
    // Writing Objectives directly sets off no check, so the win waits for this call.
    manager->OnLevelCheck();
    seconds(2.1f);
    EXPECT_TRUE(shown("LevelComplete"));
    EXPECT_EQ(world.clock.timeScale(), 0);
}

TEST_F(LevelManagerTest, WinningShowsTheDialogTwoSecondsLaterAndUnlocksOnlyTheNextOfTheHighest) {
    struct Case {
        int level, unlocked, storedAfter;
        const char* dialog;
    };
    // A win stores the next level only if the level won was the highest unlocked: 1 of 1 stores 2,
    // but 1 of 3 leaves 3. The last level has no next one, so 3 of 3 also stays 3 and shows the
    // final dialog instead.
    for (const Case c : {Case{1, 1, 2, "LevelComplete"}, Case{2, 2, 3, "LevelComplete"},
                         Case{3, 3, 3, "FinalComplete"}, Case{1, 3, 3, "LevelComplete"}}) {
        resetProgress();
        // Has to come after resetProgress, which stores level 1 again.
        Preferences::Instance().Level(c.unlocked);
        play(c.level);
        // Level n has n objectives, so this loop finishes the level exactly.
        for (int i = 0; i < c.level; ++i) completeObjective(world);
        seconds(1.9f);
        EXPECT_EQ(Preferences::Instance().Level(), c.unlocked)
            << "nothing is stored before the dialog";
        seconds(0.2f);
        EXPECT_TRUE(shown(c.dialog)) << c.level;
        EXPECT_FALSE(shown("LevelFailed"));
        EXPECT_EQ(Preferences::Instance().Level(), c.storedAfter)
            << c.level << " of " << c.unlocked;
        EXPECT_EQ(world.clock.timeScale(), 0);
    }
}

TEST_F(LevelManagerTest, ALevelWithoutObjectivesIsWonAtTheFirstCheck) {
    chooseLevel(1);
    // Replaces the fixture's single objective before the manager wakes and copies the number.
    openLevelScene([&] { manager->Levels[0].Objective = 0; });
    frames(1);
    manager->HideInstruction();
    manager->OnLevelCheck();
    seconds(2.1f);
    EXPECT_TRUE(shown("LevelComplete"));
}

TEST_F(LevelManagerTest, AnOpenObjectiveWithTimeLeftEndsNothing) {
    play(1);
    manager->OnLevelCheck();
    seconds(3);
    // The end of a level switches the ambience off and its dialog freezes time, so the two checks
    // after this one rule out a loss as well as a win.
    EXPECT_FALSE(shown("LevelComplete"));
    EXPECT_TRUE(shown("Ambience"));
    EXPECT_EQ(world.clock.timeScale(), 1);
}

TEST_F(LevelManagerTest,
       TheEndSilencesEverySourceButTheResultOnesAndTheKeptMusicComesBackAfterTheScene) {
    eng::AudioSource* music = nullptr;
    eng::AudioSource* fx = nullptr;
    play(1);
    fx = manager->SFX_Elements.FXAudioSource.get();
    eng::SceneObject& keeper = object("Music");
    // Lets the music object survive the load of the menu scene, so that its source can still be
    // read after the scene change.
    keeper.keepAcrossLoads();
    music = &sound(keeper);
    eng::AudioSource* horn = &sound(object("Horn"));
    // Level 1 has a single objective, so this wins it. The sources fall silent at once, not with
    // the dialog 2 s later.
    completeObjective(world);
    EXPECT_FALSE(music->enabled());
    EXPECT_FALSE(horn->enabled());
    EXPECT_TRUE(fx->enabled());
    // FX is in the list although it stays enabled for the result sound.
    EXPECT_EQ(manager->allAudioSource.size(), 3u) << "horn, music and FX; the ambience went first";
    manager->MainMenu();
    frames(1);
    EXPECT_EQ(world.scenes.activeIndex(), 1);
    EXPECT_TRUE(music->enabled()) << "the music keeper plays on in the next scene";
}

TEST_F(LevelManagerTest, CountdownTextIsMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        float before;
        const char* shown;
    };
    play(1);
    // Open objectives are needed here, since a tick with none left does not lower the time.
    manager->Objectives = 5;
    // A tick first takes off a second and then writes the text: 76 becomes 75 and reads 01:15,
    // 3601 gives 60 minutes with no hours, and 10.5 becomes 9.5 with its fraction cut. A time
    // already below zero is not lowered further. No case lands on exactly 0, which would lose the
    // level.
    for (const Case c : {Case{76, "01:15"}, Case{3601, "60:00"}, Case{10.5f, "00:09"},
                         Case{0.5f, "00:00"}, Case{-5, "00:-05"}}) {
        manager->LevelTime = c.before;
        manager->GameTimer();
        EXPECT_EQ(timerText(), c.shown) << c.before;
    }
}

TEST_F(LevelManagerTest, AFractionalLevelTimeNeverRunsOut) {
    chooseLevel(2);
    // The ticks take off whole seconds, so the time runs 2.5, 1.5, 0.5, -0.5 and steps over the
    // exact 0 that a loss needs.
    openLevelScene([&] { manager->Levels[1].LevelTime = 3.5f; });
    frames(1);
    manager->HideInstruction();
    seconds(10);
    EXPECT_EQ(timerText(), "00:00");
    EXPECT_FALSE(GameManager::Instance().GameStatus.has_value());
    // Longer than the 2 s a result takes to show its dialog, so a late one would be seen.
    seconds(3);
    EXPECT_FALSE(shown("LevelFailed"));
}

TEST_F(LevelManagerTest, PauseAndResumeSetOnlyTimeAndAudio) {
    // The timed level, so that a countdown still running during the pause would change the text.
    play(2);
    manager->PauseGame();
    EXPECT_EQ(world.clock.timeScale(), 0);
    EXPECT_TRUE(world.audioPaused);
    const std::string before = timerText();
    seconds(3);
    EXPECT_EQ(timerText(), before);
    manager->ResumeGame();
    EXPECT_EQ(world.clock.timeScale(), 1);
    EXPECT_FALSE(world.audioPaused);
}

TEST_F(LevelManagerTest, RetryNextAndMenuShowTheLoadingScreenAndLoad) {
    play(1);
    manager->RetryLevel();
    EXPECT_TRUE(shown("LoadingScreen"));
    EXPECT_EQ(indexAfterFrame(), levelSceneIndex);
    EXPECT_EQ(manager->Current, 1) << "a retry plays the level again";

    // Sets the same pair of values as chooseLevel does. Without the session status of 1, the
    // loaded scene would play its start level instead of level 2.
    manager->NextLevel();
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_EQ(GameManager::Instance().SessionStatus, 1);
    EXPECT_TRUE(shown("LoadingScreen"));
    EXPECT_EQ(indexAfterFrame(), levelSceneIndex);
    EXPECT_EQ(manager->Current, 2);

    manager->MainMenu();
    EXPECT_TRUE(shown("LoadingScreen"));
    EXPECT_EQ(indexAfterFrame(), 1);
}

TEST_F(LevelManagerTest, NextLevelOnTheLastLevelDoesNothing) {
    // The last of the fixture's three levels. With nothing to go on to, the call must leave the
    // chosen level, the loading screen and the scene loader alone.
    play(3);
    manager->NextLevel();
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
    EXPECT_FALSE(shown("LoadingScreen"));
    EXPECT_FALSE(world.scenes.loadPending());
}

TEST_F(LevelManagerTest, TheBackKeyOpensTheExitDialogOnAndroidOnly) {
    play(1);
    world.input.setBackKey(true);
    frames(1);
    EXPECT_FALSE(shown("GameExit"));
    world.platform.identity = eng::PlatformId::Android;
    frames(1);
    EXPECT_TRUE(shown("GameExit"));
    manager->Game_Elements.GameExit->setActive(false);
    frames(1);
    EXPECT_TRUE(shown("GameExit")) << "while the key is held it opens again";
    world.input.setBackKey(false);
}

}  // namespace
}  // namespace game_test
