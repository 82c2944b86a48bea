// What counts as an objective done: a vehicle reaching a delivery spot, a
// patched crack; the tutorial answered by a spot; the instruction's picture.
#include "engine/physics/collider.hpp"
#include "game/levels/delivery_spot.hpp"
#include "game/levels/instruction_picture.hpp"
#include "game/levels/patched_cracks.hpp"
#include "game/levels/vehicle_drive.hpp"
#include "tests/game/level_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

class LevelObjectivesTest : public LevelSceneTest {
  protected:
    void open(std::function<void()> more) {
        // The builder holds its own copy of more, because a reference to the parameter would
        // dangle once open() has returned.
        openLevelScene([&, more] {
            // Two instead of the fixture's one, so that the first delivery or patched crack does
            // not yet win the level.
            manager->Levels[0].Objective = 2;
            for (int i = 0; i < 3; ++i) {
                eng::SceneObject& v = manager->PlayerMain->child(i);
                // Marks the object as a vehicle for the delivery spots; a body without it is
                // ignored, as OnlyVehiclesUnload shows.
                v.add<VehicleDrive>();
                box(v, false);
            }
            more();
        });
        frames(1);
        manager->HideInstruction();
    }
    // Call this from the function given to open(): it needs the manager's levels to be in place.
    // The spot hangs under the root of level 1 and so becomes active together with that level.
    DeliverySpot& spot(const std::string& name, eng::Vec3 at) {
        eng::SceneObject& o = object(name, at, manager->Levels[0].LevelObject.get());
        box(o, true);
        DeliverySpot& s = o.add<DeliverySpot>();
        s.load = hidden(name + "Load");
        s.load->setParent(&o, false);
        // The place where the load comes to rest, relative to the spot. It is set after the
        // parent, so that it counts from the spot and not from the world's origin.
        s.load->localPosition = {0, 1, 0};
        s.unloadSound = &sound(o);
        return s;
    }
    void driveTo(eng::Vec3 at) {
        // Jumps there without crossing the ground between, so a spot on the way is not touched.
        // Vehicle1 is the one in play because the fixture resets the vehicle number to 1.
        world.findAny("Vehicle1")->setPosition(at);
        frames(2);
    }
};

TEST_F(LevelObjectivesTest, AVehicleReachingASpotUnloadsThereAndCompletesAnObjectiveOnce) {
    DeliverySpot *a = nullptr, *b = nullptr;
    open([&] {
        a = &spot("SiteA", {10, -1.5f, 0});
        b = &spot("SiteB", {20, -1.5f, 0});
    });
    driveTo({10, -1.5f, 0});
    EXPECT_TRUE(a->delivered());
    EXPECT_EQ(manager->Objectives, 1);
    EXPECT_TRUE(a->load->activeSelf());
    EXPECT_GT(a->load->localPosition.y, 1) << "the load drops into its place";
    EXPECT_TRUE(a->unloadSound->isPlaying());
    // Enough for the drop to finish: the load ends at its resting height of 1, having been seen
    // above it just after the arrival.
    seconds(1);
    EXPECT_NEAR(a->load->localPosition.y, 1, 1e-4);
    // Back to the spawn point of level 1, clear of both spots, so that the next line is a real
    // second arrival.
    driveTo({2, -1.5f, 0});
    driveTo({10, -1.5f, 0});
    EXPECT_EQ(manager->Objectives, 1) << "a spot counts once";
    driveTo({20, -1.5f, 0});
    EXPECT_EQ(manager->Objectives, 0);
    seconds(2.1f);
    EXPECT_TRUE(shown("LevelComplete"));
}

TEST_F(LevelObjectivesTest, OnlyVehiclesUnload) {
    DeliverySpot* a = nullptr;
    open([&] { a = &spot("SiteA", {10, -1.5f, 0}); });
    // Has a collider in the middle of the spot like a vehicle would, but no VehicleDrive.
    box(object("Ball", {10, -1.5f, 0}), false);
    frames(2);
    EXPECT_FALSE(a->delivered());
    EXPECT_EQ(manager->Objectives, 2);
}

TEST_F(LevelObjectivesTest, ATutorialSpotAnswersWhileAVehicleIsInItAndCountsNothing) {
    DeliverySpot* pile = nullptr;
    GameTutorial* tutorial = nullptr;
    open([&] {
        pile = &spot("SandPile", {10, -1.5f, 0});
        // With this off, an arrival leaves both the objectives and the delivered flag untouched;
        // the spot only answers the tutorial.
        pile->countsObjective = false;
        pile->tutorialStep = 2;
        eng::SceneObject& t = object("Tutorial");
        tutorial = &t.add<GameTutorial>();
        tutorial->MsgPanel = hidden("MsgPanel");
        for (int i = 0; i < 3; ++i) tutorial->Instruction.push_back(hidden("Msg"));
        pile->tutorial = tutorial;
    });
    tutorial->ShowInstruction(1);
    driveTo({10, -1.5f, 0});  // arrives during the 3 s between messages: not yet taken
    EXPECT_EQ(tutorial->x, 2);
    // The vehicle has not moved since it arrived, so the spot must go on answering while it is
    // occupied and not only at the moment of entry.
    seconds(3.1f);  // message 2 shows while the vehicle stands in the pile
    EXPECT_EQ(tutorial->x, 3);
    EXPECT_EQ(manager->Objectives, 2);
    EXPECT_FALSE(pile->delivered());
}

TEST_F(LevelObjectivesTest, EachPatchedCrackIsOneObjectiveDone) {
    std::vector<eng::SceneObject*> cracks;
    open([&] {
        PatchedCracks& p = object("Wall").add<PatchedCracks>();
        for (int i = 0; i < 2; ++i) {
            cracks.push_back(&object("crack" + std::to_string(i + 1)));
            p.cracks.push_back(cracks.back());
        }
    });
    // A crack counts as patched once its object is gone. Destruction takes effect at the end of a
    // frame, hence the two frames before the count is read.
    world.destroy(*cracks[0]);
    frames(2);
    EXPECT_EQ(manager->Objectives, 1);
    world.destroy(*cracks[1]);
    frames(2);
    EXPECT_EQ(manager->Objectives, 0);
    seconds(2.1f);
    EXPECT_TRUE(shown("LevelComplete"));
}

TEST_F(LevelObjectivesTest, TheInstructionShowsThePictureOfTheLevelPlayed) {
    chooseLevel(2);
    std::vector<eng::SceneObject*> pictures;
    // Not open(), which would dismiss the instruction before the pictures can be checked.
    openLevelScene([&] {
        InstructionPicture& p = manager->Game_Elements.Instruction_Panel->add<InstructionPicture>();
        for (int i = 0; i < 3; ++i) {
            pictures.push_back(
                &object("Picture", {0, 0, 0}, manager->Game_Elements.Instruction_Panel.get()));
            p.pictures.push_back(pictures.back());
        }
    });
    frames(1);
    EXPECT_FALSE(pictures[0]->activeSelf());
    // Level 2 belongs to index 1. This check takes in the parents too, so it also proves that the
    // panel itself is showing.
    EXPECT_TRUE(pictures[1]->activeInHierarchy());
    EXPECT_FALSE(pictures[2]->activeSelf());
}

}  // namespace
}  // namespace game_test
