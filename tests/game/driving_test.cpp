// Driving by pedal: the vehicle rolls while a pedal is held, at its own speed,
// stops at the road's ends and when let go; the camera follows it.
#include "engine/render/sprite.hpp"
#include "game/levels/camera_follow.hpp"
#include "game/levels/pedal.hpp"
#include "game/levels/vehicle_drive.hpp"
#include "tests/game/level_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

class DrivingTest : public LevelSceneTest {
  protected:
    void open() {
        openLevelScene([&] {
            eng::SceneObject& vehicles = *manager->PlayerMain;
            for (int i = 0; i < 3; ++i) {
                VehicleDrive& d = vehicles.child(i).add<VehicleDrive>();
                d.speed = 2.f + i;
                d.endMargin = 1;
                wheels.push_back(&object("Wheel", {0, 0, 0}, &vehicles.child(i)));
                d.wheels.push_back(wheels.back());
            }
            eng::SceneObject& road =
                object("Road", {10, -2, 0}, manager->Levels[0].LevelObject.get());
            road.tag = "road";
            road.add<eng::Sprite>().size = {20, 1};  // x 0 to 20
            forward = &pedal("Forward", {3, -4, 0}, 1);
            reverse = &pedal("Reverse", {6, -4, 0}, -1);
            camera = &newCamera().add<CameraFollow>();
            camera->PlayerMain = vehicles;
            camera->lead = 0;
            camera->halfWidth = 5;
        });
        frames(1);
        manager->HideInstruction();
    }
    Pedal& pedal(const std::string& name, eng::Vec3 at, int direction) {
        eng::SceneObject& o = object(name, at);
        box(o, false, {2, 2, 1});
        Pedal& p = o.add<Pedal>();
        p.PlayerMain = manager->PlayerMain;
        p.direction = direction;
        return p;
    }
    // The camera of the scene being built (the old scene's is still there).
    eng::SceneObject& newCamera() const {
        for (auto it = world.roots().rbegin(); it != world.roots().rend(); ++it)
            if ((*it)->name == "Main Camera") return **it;
        throw std::logic_error("no camera");
    }
    float vehicleX() const {
        return world.findAny("Vehicle" + std::to_string(BusSelection::vehcileNumber))->position().x;
    }
    eng::Vec2 at(const Pedal& p) const {
        eng::Vec3 w = p.object().position();
        return {w.x, w.y};
    }

    Pedal *forward = nullptr, *reverse = nullptr;
    CameraFollow* camera = nullptr;
    std::vector<eng::SceneObject*> wheels;  // one per vehicle
};

TEST_F(DrivingTest, HoldingThePedalRollsTheVehicleAtItsSpeedAndLettingGoStopsIt) {
    for (int vehicle : {1, 3}) {
        resetProgress();
        BusSelection::vehcileNumber = vehicle;
        open();
        EXPECT_NEAR(vehicleX(), 2, 1e-4);
        press(at(*forward));
        seconds(1);
        const float speed = 1.f + vehicle;
        // press() already runs a frame, so the pedal is held for up to 61 frames. At speed 4 that
        // is about 4.07 units, which the tolerance covers.
        EXPECT_NEAR(vehicleX(), 2 + speed, 0.1f) << vehicle;
        EXPECT_LT(forward->object().localScale.x, 1) << "the held pedal is pushed down";
        release();
        const float stopped = vehicleX();
        seconds(1);
        // Compared exactly: once let go, the vehicle must not roll on at all.
        EXPECT_EQ(vehicleX(), stopped);
        EXPECT_EQ(forward->object().localScale.x, 1);
        press(at(*reverse));
        seconds(0.5f);
        release();
        EXPECT_NEAR(vehicleX(), stopped - speed / 2, 0.1f);
    }
}

TEST_F(DrivingTest, WheelsTurnForwardClockwiseAndTheRoadsEndsStopTheVehicle) {
    open();
    press(at(*forward));
    seconds(0.25f);
    // Brings the angle into -180 to 180, so a turn reported as 288 degrees reads as -72. Half a
    // unit over a radius of 0.4 is 1.25 radians, about 72 degrees.
    const float turned = std::remainder(wheels[0]->localEulerAngles().z, 360.f);
    EXPECT_LT(turned, -60) << "half a unit on wheels of radius 0.4 is over 70 degrees";
    EXPECT_GT(turned, -90) << "rolling to the right turns the wheels clockwise";
    // At speed 2 this time would cover 40 units, twice the road, so the vehicle surely reaches the
    // end.
    seconds(20);
    EXPECT_NEAR(vehicleX(), 19, 1e-4);
    release();
    press(at(*reverse));
    seconds(20);
    EXPECT_NEAR(vehicleX(), 1, 1e-4);
    release();
}

TEST_F(DrivingTest, NothingMovesWhileTimeIsFrozen) {
    open();
    manager->PauseGame();
    press(at(*forward));
    seconds(1);
    // The frames still run and the pedal is pressed, but no game time passes, so the position is
    // exactly the starting one.
    EXPECT_EQ(vehicleX(), 2);
    release();
}

TEST_F(DrivingTest, ThePedalLetsGoWhenItIsTakenAway) {
    open();
    press(at(*forward));
    forward->object().setActive(false);
    // Read before another frame runs: the pedal has to let go as it is deactivated, since even one
    // more frame of driving would break the exact comparison.
    const float x = vehicleX();
    seconds(1);
    EXPECT_EQ(vehicleX(), x);
    // The pointer was still down; this lifts it without running a frame.
    world.input.setPointer(world.input.pointerPosition(), false);
}

TEST_F(DrivingTest, TheCameraStartsOnTheVehicleGlidesAfterItAndStaysOverTheRoad) {
    open();
    frames(1);
    const float cameraX = [&] { return world.mainCamera()->object().position().x; }();
    // The vehicle stands at 2, but the camera may not go below 0 + 5.
    EXPECT_NEAR(cameraX, 5, 1e-4) << "over the road: its left end plus half the view";
    press(at(*forward));
    seconds(4);
    const float behind = world.mainCamera()->object().position().x;
    EXPECT_GT(behind, 5);
    // After four seconds the vehicle is near 10, and the gliding camera still trails it.
    EXPECT_LT(behind, vehicleX());
    // The pointer keeps its place on the screen while the camera moves away from the pedal, so the
    // hold must not depend on staying over it.
    seconds(20);
    EXPECT_NEAR(world.mainCamera()->object().position().x, 15, 0.05f)
        << "the right end less half the view";
    release();
}

TEST_F(DrivingTest, TheOverhangLetsTheViewShowThatFarPastEachRoadEnd) {
    open();
    camera->overhang = 2;
    // Time to glide from 5 to the new limit, 0 - 2 + 5 = 3; the vehicle at 2 is still beyond it.
    // At the other end the limit is 20 + 2 - 5 = 17.
    seconds(3);
    EXPECT_NEAR(world.mainCamera()->object().position().x, 3, 0.05f)
        << "the left end less the overhang, plus half the view";
    press(at(*forward));
    seconds(20);
    EXPECT_NEAR(world.mainCamera()->object().position().x, 17, 0.05f)
        << "the right end plus the overhang, less half the view";
    release();
}

}  // namespace
}  // namespace game_test
