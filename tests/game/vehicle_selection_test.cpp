// The vehicle-selection screen: ownership shown on opening, the carousel with
// wrap-around, buying, selecting, going back, the camera follow, and the
// refusals shown without words.
#include "engine/render/text_label.hpp"
#include "game/flow/preferences.hpp"
#include "game/shop/bus_selection.hpp"
#include "game/shop/refusal_cue.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/stored_settings.hpp"

namespace game_test {
namespace {

using game::BusSelection;
using game::Preferences;

// The screen sits at build index 3, so back leads to 2 and select to 4.
constexpr int screenIndex = 3;

class VehicleSelectionTest : public GameTest {
  protected:
    // Opens the screen with three vehicles priced 0, `secondPrice` and 250, 10 units apart.
    void open(int secondPrice = 100) {
        openScene(screenIndex, [&] {
            eng::SceneObject& screen = object("Screen");
            screen.setActive(
                false);  // its fields are set before it is enabled, as a scene file does
            selection = &screen.add<BusSelection>();
            for (int i = 0; i < 3; ++i) {
                selection->buses.push_back(
                    &object("Bus" + std::to_string(i + 1), {10.f * i, 0, 0}));
                eng::SceneObject& spec = object("Spec" + std::to_string(i + 1));
                spec.setActive(i == 0);
                selection->specs.push_back(&spec);
            }
            selection->prices = {0, secondPrice, 250};
            selection->lockImage = &object("Lock");
            selection->buyButton = &object("Buy");
            eng::SceneObject& coins = object("Coins");
            selection->totalEarning = &coins.add<eng::TextLabel>();
            cue = &coins.add<game::RefusalCue>();
            sound(coins);
            selection->cashRefusedCue = cue;
            selection->price = &object("Price").add<eng::TextLabel>();
            screen.setActive(true);
        });
    }
    bool shown(const std::string& name) const { return world.findAny(name)->activeSelf(); }
    std::string text(const std::string& name) const {
        return world.findAny(name)->get<eng::TextLabel>()->text;
    }
    // Which details panels are shown, as "100" for the first only.
    std::string specsShown() const {
        std::string out;
        for (int i = 1; i <= 3; ++i) out += shown("Spec" + std::to_string(i)) ? '1' : '0';
        return out;
    }
    void haveCoins(int coins) {
        settings.store().setInt("coins", coins);
        settings.store().persist();
    }

    StoredSettings settings{&world};
    BusSelection* selection = nullptr;
    game::RefusalCue* cue = nullptr;
};

TEST_F(VehicleSelectionTest, AFirstStartOwnsTheFirstVehicleAndShowsNoCoins) {
    // The static may still hold a number from an earlier test; 0 makes sure the 1 below was set by
    // opening.
    BusSelection::vehcileNumber = 0;
    open();
    EXPECT_EQ(BusSelection::vehcileNumber, 1);
    EXPECT_EQ(settings.store().getInt("Vehicle1", 0), 1);
    EXPECT_EQ(text("Price"), "Owned");
    EXPECT_FALSE(shown("Lock"));
    EXPECT_FALSE(shown("Buy"));
    EXPECT_EQ(text("Coins"), "0");
    EXPECT_EQ(specsShown(), "100") << "the panels stay as the scene set them";
}

TEST_F(VehicleSelectionTest, OpeningAgainShowsVehicleOneButKeepsTheCarouselWhereItWas) {
    open();
    call(*selection, "RightFun");
    // Switching off and on enables the same screen a second time without building a new scene, so
    // its carousel place can survive.
    selection->object().setActive(false);
    selection->object().setActive(true);
    // The two counts part here: the number is back at 1 while place 1 still means the second
    // vehicle.
    EXPECT_EQ(BusSelection::vehcileNumber, 1);
    EXPECT_EQ(selection->activeObjectIdx, 1);
    EXPECT_EQ(specsShown(), "010");
}

TEST_F(VehicleSelectionTest, LeftAndRightStepWithWrapAround) {
    struct Case {
        std::vector<const char*> steps;
        int index;
        const char* price;
        const char* specs;
    };
    // Places run 0, 1, 2: one step left from 0 wraps to 2, a second reaches 1, and three steps
    // right come back to 0.
    const Case cases[] = {
        {{"LeftFun"}, 2, "250", "001"},
        {{"RightFun"}, 1, "100", "010"},
        {{"LeftFun", "RightFun"}, 0, "Owned", "100"},
        {{"RightFun", "RightFun", "RightFun"}, 0, "Owned", "100"},
        {{"LeftFun", "LeftFun"}, 1, "100", "010"},
    };
    for (const Case& c : cases) {
        // A new screen for each case, so the steps count from place 0.
        open();
        std::string trace;
        for (const char* step : c.steps) call(*selection, step), trace += std::string(step) + " ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(selection->activeObjectIdx, c.index);
        EXPECT_EQ(BusSelection::vehcileNumber, c.index + 1);
        EXPECT_EQ(text("Price"), c.price);
        // Opening makes only the first vehicle owned, so lock and buy button belong to every other
        // place.
        EXPECT_EQ(shown("Lock"), c.index != 0);
        EXPECT_EQ(shown("Buy"), c.index != 0);
        EXPECT_EQ(specsShown(), c.specs);
    }
}

TEST_F(VehicleSelectionTest, BuyingSpendsTheCoinsOnlyWhenTheyReach) {
    struct Case {
        int price, coins;
        bool bought;
        int left;
    };
    // 600 leaves 100, 499 is one short and stays, and 500 shows that an exact match buys and
    // leaves 0.
    const Case cases[] = {{500, 600, true, 100}, {500, 499, false, 499}, {500, 500, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("price " + std::to_string(c.price) + ", coins " + std::to_string(c.coins));
        // The settings outlive the screen: the vehicle bought in the first case would otherwise be
        // owned already in the second.
        settings.store().deleteKey("Vehicle2");
        haveCoins(c.coins);
        open(c.price);
        call(*selection, "RightFun");
        // Emptied just before the purchase, so the count below covers this one call.
        log.clear();
        call(*selection, "BuyButton");

        EXPECT_EQ(Preferences::Instance().Coins(), c.left);
        EXPECT_EQ(settings.committed("coins", -1), c.left) << "stored at once";
        // Read from the file afresh, so the ownership must have been persisted along with the
        // coins.
        EXPECT_EQ(settings.committed("Vehicle2", 0), c.bought ? 1 : 0);
        EXPECT_EQ(logCount("yOU DON HAVE ENOUGH  CASH"), c.bought ? 0 : 1);
        EXPECT_EQ(text("Price"), c.bought ? "Owned" : std::to_string(c.price));
        EXPECT_EQ(shown("Lock"), !c.bought);
        EXPECT_EQ(shown("Buy"), !c.bought);
        EXPECT_EQ(text("Coins"), std::to_string(c.left));
    }
}

// A price below 0 would give coins for a vehicle (and overflow a full balance): the purchase is
// refused with a fault that names the entry, and nothing is stored.
TEST_F(VehicleSelectionTest, ANegativePriceIsAFaultAndBuysNothing) {
    for (int coins : {0, Preferences::maxCoins}) {
        SCOPED_TRACE("coins " + std::to_string(coins));
        settings.store().deleteKey("Vehicle2");
        haveCoins(coins);
        open(-2147483647 - 1);
        call(*selection, "RightFun");
        log.clear();
        call(*selection, "BuyButton");
        EXPECT_EQ(Preferences::Instance().Coins(), coins);
        EXPECT_EQ(settings.committed("coins", -1), coins);
        EXPECT_EQ(settings.committed("Vehicle2", 0), 0);
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) {
                                    return l.find(
                                               "prices entry 1 is -2147483648: a price cannot "
                                               "be below 0") != std::string::npos;
                                }),
                  1);
    }
}

TEST_F(VehicleSelectionTest, AnOwnedVehicleIsNotBoughtAgain) {
    haveCoins(1000);
    settings.store().setInt("Vehicle2", 1);
    open();
    call(*selection, "RightFun");
    // 1000 coins would cover the price of 100, so the refusal comes from the ownership, though it
    // logs the same line as a lack of coins.
    call(*selection, "BuyButton");
    EXPECT_EQ(Preferences::Instance().Coins(), 1000);
    EXPECT_EQ(logCount("yOU DON HAVE ENOUGH  CASH"), 1);
}

TEST_F(VehicleSelectionTest, AStoredTwoLeavesTheLockAsItWasAndRefusesBuyingAndSelecting) {
    haveCoins(1000);
    // Neither 0 nor 1, so the vehicle counts as neither for sale nor owned.
    settings.store().setInt("Vehicle3", 2);
    open();
    call(*selection, "RightFun");  // vehicle 2: locked, 100
    // Changed between the two steps, so the label can show whether the second step read the
    // balance again.
    haveCoins(900);
    call(*selection, "RightFun");  // vehicle 3
    // Left over from vehicle 2; vehicle 3's own price is 250. Lock and buy button are left over in
    // the same way.
    EXPECT_EQ(text("Price"), "100");
    EXPECT_TRUE(shown("Lock"));
    EXPECT_TRUE(shown("Buy"));
    EXPECT_EQ(text("Coins"), "900") << "the coin label is refreshed all the same";

    call(*selection, "BuyButton");
    EXPECT_EQ(logCount("yOU DON HAVE ENOUGH  CASH"), 1);
    // 900 would pay for the 250, so it is the stored 2 that stops the purchase.
    EXPECT_EQ(Preferences::Instance().Coins(), 900);
    EXPECT_EQ(settings.store().getInt("Vehicle3", 0), 2);
    call(*selection, "SelectVehicle");
    EXPECT_EQ(logCount("Please puy the Bus first"), 1);
    EXPECT_EQ(indexAfterFrame(), screenIndex);
}

TEST_F(VehicleSelectionTest, SelectMovesOnOnlyWithAnOwnedVehicleAndBackAlwaysReturns) {
    open();
    call(*selection, "RightFun");
    call(*selection, "SelectVehicle");
    EXPECT_EQ(logCount("Please puy the Bus first"), 1);
    // A scene change would show after a frame; the index still being 3 means none was asked for.
    EXPECT_EQ(indexAfterFrame(), screenIndex);

    // Back to vehicle 1, which opening has made owned.
    call(*selection, "LeftFun");
    call(*selection, "SelectVehicle");
    EXPECT_EQ(indexAfterFrame(), screenIndex + 1);
    EXPECT_EQ(BusSelection::vehcileNumber, 1)
        << "names the vehicle chosen after the screen is gone";

    // The select above left the screen, so going back needs a new one.
    open();
    call(*selection, "RightFun");
    call(*selection, "BackButton");
    EXPECT_EQ(indexAfterFrame(), screenIndex - 1);
    EXPECT_EQ(BusSelection::vehcileNumber, 2) << "back keeps the vehicle in view, owned or not";
}

TEST_F(VehicleSelectionTest, ARefusalShakesTheCoinLabelAndBuzzesInsteadOfWords) {
    open();
    call(*selection, "RightFun");
    eng::SceneObject& coins = *world.findAny("Coins");
    // A copy, since the shake moves the label's own position.
    const eng::Vec3 rest = coins.localPosition;
    call(*selection, "BuyButton");
    // If this call took a displaced label for the resting place, the label would end up beside
    // where it began.
    call(*selection, "BuyButton");  // a second refusal during the first shake
    EXPECT_TRUE(coins.get<eng::AudioSource>()->isPlaying());
    frames(5);
    // The shake may be on either side at this frame, hence the absolute value.
    EXPECT_GT(std::abs(coins.localPosition.x - rest.x), 0.01f) << "shaking";
    // A full duration on top of the five frames carries past the end of the shake.
    seconds(cue->duration);
    EXPECT_TRUE(near3(coins.localPosition, rest)) << "still again where it was, not drifted";
}

class VehicleSelectionCameraFollow : public VehicleSelectionTest {
  protected:
    eng::SceneObject& camera() { return world.mainCamera()->object(); }
};

TEST_F(VehicleSelectionCameraFollow, CoversATwelfthOfTheDistanceAFrameAtSixtyFrames) {
    open();
    selection->cameraOffset = {0, 1, 0};
    call(*selection, "RightFun");        // vehicle 2 at (10, 0, 0)
    const eng::Vec3 target{10, 1, -15};  // 15 behind along the view, plus the offset
    eng::Vec3 before = camera().position();
    frames(1);
    EXPECT_TRUE(near3(camera().position(), before + (target - before) / 12.f));
    frames(600);
    EXPECT_TRUE(near3(camera().position(), target));
}

TEST_F(VehicleSelectionCameraFollow, JumpsOntoTheTargetWhenAFrameLastsAFifthOfASecond) {
    open();
    call(*selection, "LeftFun");  // vehicle 3 at (20, 0, 0)
    world.clock.setTimeScale(2);
    world.frame(eng::Clock::maxFrameSeconds);  // 0.2 s of game time
    EXPECT_TRUE(near3(camera().position(), {20, 0, -15}));
}

TEST_F(VehicleSelectionCameraFollow,
       TakesTheVehiclesRotationAtOnceAndStandsBehindItAlongItsOwnView) {
    open();
    eng::SceneObject& bus = *world.findAny("Bus1");
    bus.setEulerAngles({0, 90, 0});  // facing +x
    frames(1);
    const eng::Quat seen = camera().rotation(), wanted = bus.rotation();
    EXPECT_NEAR(std::abs(glm::dot(seen, wanted)), 1, 1e-5) << "the same rotation";
    world.clock.setTimeScale(2);
    world.frame(eng::Clock::maxFrameSeconds);
    EXPECT_TRUE(near3(camera().position(), {-15, 0, 0})) << "the view now runs along +x";
}

TEST_F(VehicleSelectionCameraFollow, AMissingVehicleStopsTheFollowWithAFault) {
    open();
    world.destroy(*world.findAny("Bus1"));
    frames(1);  // gone at the end of this frame
    eng::Vec3 before = camera().position();
    frames(2);
    EXPECT_TRUE(loggedFault());
    EXPECT_TRUE(near3(camera().position(), before));
}

}  // namespace
}  // namespace game_test
