// Tutorial messages: one message at a time, answered by the level's events;
// the last answer completes one objective of the level.
#include "game/levels/game_tutorial.hpp"
#include "tests/game/level_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

// Puts a three-message tutorial into a level scene and answers it by calling ShowInstruction with
// message numbers, as level events would. The tests follow x, the number of the answer awaited,
// and nextMsg, which is false during the wait between messages. Game time is advanced to just
// before and just after the three-second wait, and the level manager's objectives show when the
// tutorial has ended.
class TutorialTest : public LevelSceneTest {
  protected:
    void open(int objectives) {
        openLevelScene([&] {
            manager->Levels[0].Objective = objectives;
            eng::SceneObject& o = object("Tutorial");
            o.setActive(false);
            tutorial = &o.add<GameTutorial>();
            tutorial->MsgPanel = hidden("MsgPanel");
            // Message n sits at place n - 1, and all three start hidden, so the one visible after
            // opening was shown by the tutorial.
            for (int i = 1; i <= 3; ++i)
                tutorial->Instruction.push_back(hidden("Msg" + std::to_string(i)));
            o.setActive(true);
        });
        frames(1);
    }
    // The message shown, 0 for none (the panel hidden).
    int showing() const {
        if (!tutorial->MsgPanel->activeSelf()) return 0;
        for (int i = 0; i < 3; ++i)
            if (tutorial->Instruction[i]->activeSelf()) return i + 1;
        // The panel is up without a message; -1 keeps this apart from 0 and fails any comparison
        // with a real number.
        return -1;
    }
    GameTutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, EachAnswerHidesTheMessageAndTheNextShowsThreeSecondsLater) {
    open(1);
    EXPECT_EQ(showing(), 1);
    EXPECT_EQ(tutorial->x, 1);
    EXPECT_EQ(world.clock.timeScale(), 0) << "the level's instruction is up";
    tutorial->ShowInstruction(1);
    EXPECT_EQ(world.clock.timeScale(), 1) << "an answer lets time run";
    EXPECT_EQ(showing(), 0);
    EXPECT_FALSE(tutorial->nextMsg);
    EXPECT_EQ(tutorial->x, 2);
    tutorial->ShowInstruction(2);  // during the wait: ignored
    seconds(2.9f);
    EXPECT_EQ(showing(), 0);
    // 2.9 s and 0.2 s make 3.1 s, so the two checks enclose the three-second mark.
    seconds(0.2f);
    EXPECT_EQ(showing(), 2);
    EXPECT_TRUE(tutorial->nextMsg);
}

TEST_F(TutorialTest, WrongOrRepeatedAnswersAreIgnored) {
    open(1);
    // x is 1 here, so both a number too high and one too low have to leave the first message up.
    tutorial->ShowInstruction(3);
    tutorial->ShowInstruction(0);
    EXPECT_EQ(showing(), 1);
    tutorial->ShowInstruction(1);
    tutorial->ShowInstruction(1);  // the same frame: only the first is taken
    seconds(3.1f);
    // By now 2 is awaited, so a late repeat of 1 must not put the second message away.
    tutorial->ShowInstruction(1);
    EXPECT_EQ(showing(), 2);
    EXPECT_EQ(tutorial->x, 2);
}

TEST_F(TutorialTest, TheLastAnswerCompletesOneObjectiveAndChecksTheLevel) {
    struct Case {
        int objectives;
        bool won;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        // The first case wins the level, and that progress must not reach the second.
        resetProgress();
        open(c.objectives);
        manager->HideInstruction();
        for (int n = 1; n <= 3; ++n) {
            tutorial->ShowInstruction(n);
            seconds(2.9f);
            EXPECT_EQ(manager->Objectives, c.objectives) << "not before 3 s after the last answer";
            seconds(0.2f);
        }
        // One objective becomes 0 and wins; two become 1 and the level goes on.
        EXPECT_EQ(manager->Objectives, c.objectives - 1);
        EXPECT_EQ(showing(), 0);
        // The number that would follow the last message, tried in case the count runs on.
        tutorial->ShowInstruction(4);
        seconds(4);
        EXPECT_EQ(manager->Objectives, c.objectives - 1) << "finished is final";
        EXPECT_EQ(shown("LevelComplete"), c.won) << c.objectives;
    }
}

TEST_F(TutorialTest, WithoutALevelManagerTheEndStopsAtTheLookUp) {
    open(1);
    // The manager object stays in the scene; only the tag is gone, so a search by tag finds
    // nothing.
    manager->object().tag.clear();
    for (int n = 1; n <= 3; ++n) tutorial->ShowInstruction(n), seconds(3.1f);
    EXPECT_TRUE(loggedFault());
    EXPECT_FALSE(tutorial->nextMsg);
}

}  // namespace
}  // namespace game_test
