// ChosenVehiclePicture: each time its object shows, the picture of the vehicle
// chosen; a number its list lacks stops that showing with a fault.
#include "game/shop/chosen_vehicle_picture.hpp"

#include "engine/render/sprite.hpp"
#include "game/shop/bus_selection.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using game::BusSelection;

class ChosenVehiclePictureTest : public GameTest {
  protected:
    void SetUp() override {
        openScene(4, [&] {
            card = &object("JobCard");
            card->setActive(false);
            picture = &card->add<eng::Sprite>();
            card->add<game::ChosenVehiclePicture>().pictures = {"truck.svg", "mixer.svg",
                                                                "roller.svg"};
        });
    }
    ~ChosenVehiclePictureTest() override { BusSelection::vehcileNumber = 1; }

    eng::SceneObject* card = nullptr;
    eng::Sprite* picture = nullptr;
};

TEST_F(ChosenVehiclePictureTest, EachShowingPicturesTheVehicleChosenThen) {
    const std::pair<int, const char*> cases[] = {
        {1, "truck.svg"}, {3, "roller.svg"}, {2, "mixer.svg"}};
    for (const auto& [vehicle, shown] : cases) {
        BusSelection::vehcileNumber = vehicle;
        card->setActive(true);
        frames(1);
        EXPECT_EQ(picture->sprite, shown) << "vehicle " << vehicle;
        card->setActive(false);
    }
    EXPECT_FALSE(loggedFault());
}

TEST_F(ChosenVehiclePictureTest, ANumberTheListLacksIsAFaultAndChangesNothing) {
    for (int vehicle : {0, 4}) {
        picture->sprite = "before.svg";
        BusSelection::vehcileNumber = vehicle;
        card->setActive(true);
        frames(1);
        EXPECT_TRUE(loggedFault()) << "vehicle " << vehicle;
        EXPECT_EQ(picture->sprite, "before.svg");
        card->setActive(false);
    }
}

}  // namespace
}  // namespace game_test
