#include "game/shop/bus_selection.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/camera.hpp"
#include "engine/storage/settings_store.hpp"
#include "game/flow/preferences.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {

constexpr float cameraDistance = 15;  // world units behind the vehicle, along the camera's view
constexpr float cameraCatchUp = 5;    // share of the remaining distance per second of frame time

std::string vehicleKey(int number) { return "Vehicle" + std::to_string(number); }

}  // namespace

void BusSelection::describe(eng::TypeBuilder<BusSelection>& t) {
    t.field<&BusSelection::buses>("buses");
    t.field<&BusSelection::specs>("specs");
    t.field<&BusSelection::prices>("prices");
    t.field<&BusSelection::lockImage>("lockImage");
    t.field<&BusSelection::buyButton>("buyButton");
    t.field<&BusSelection::totalEarning>("totalEarning");
    t.field<&BusSelection::price>("price");
    t.staticField<&BusSelection::vehcileNumber>("vehcileNumber");
    t.field<&BusSelection::activeObjectIdx>("activeObjectIdx");
    t.field<&BusSelection::cameraOffset>("cameraOffset");
    t.field<&BusSelection::leftButton>("leftButton");
    t.field<&BusSelection::RightButton>("RightButton");
    t.field<&BusSelection::cashRefusedCue>("cashRefusedCue");
    t.field<&BusSelection::notOwnedCue>("notOwnedCue");
    t.field<&BusSelection::boughtCue>("boughtCue");
    t.method<&BusSelection::BackButton>("BackButton");
    t.method<&BusSelection::BuyButton>("BuyButton");
    t.method<&BusSelection::SelectVehicle>("SelectVehicle");
    t.method<&BusSelection::LeftFun>("LeftFun");
    t.method<&BusSelection::RightFun>("RightFun");
}

void BusSelection::onEnable() {
    const int chosen = vehcileNumber;
    vehcileNumber = 1;
    requireSettings(world()).setInt(vehicleKey(1), 1);
    // The screen opens on the vehicle chosen before in this run, when it is another owned one,
    // the camera already on it; otherwise on vehicle 1.
    if (chosen > 1 && chosen <= static_cast<int>(buses.size()) && owns(chosen)) {
        activeObjectIdx = chosen - 1;
        snapCamera_ = true;
        showVehicleInView();
        return;
    }
    SetLock();
}

bool BusSelection::owns(int number) const {
    return requireSettings(world()).getInt(vehicleKey(number), 0) == 1;
}

void BusSelection::onFrame() {
    eng::Camera* camera = world().mainCamera();
    if (!camera) throw eng::EmptyReference("the scene has no main camera");
    eng::SceneObject& vehicle = *entryAt(buses, activeObjectIdx, "buses");
    eng::SceneObject& eye = camera->object();
    eng::Vec3 target = vehicle.position() + camera->forward() * -cameraDistance + cameraOffset;
    float share =
        snapCamera_ ? 1.f : std::clamp(cameraCatchUp * world().clock.deltaTime(), 0.f, 1.f);
    snapCamera_ = false;
    eye.setPosition(eye.position() + (target - eye.position()) * share);
    eye.setRotation(vehicle.rotation());
}

void BusSelection::SetLock() {
    eng::SettingsStore& store = requireSettings(world());
    const std::string key = vehicleKey(vehcileNumber);
    // A key never written reads as 0, not owned. A value other than 0 or 1 matches neither branch
    // and leaves the lock, button and price text as they were.
    if (store.getInt(key, 0) == 1) {
        lockImage->setActive(false);
        buyButton->setActive(false);
        price->text = "Owned";
    } else if (store.getInt(key, 0) == 0) {
        price->text = std::to_string(entryAt(prices, vehcileNumber - 1, "prices"));
        lockImage->setActive(true);
        buyButton->setActive(true);
    }
    totalEarning->text = std::to_string(Preferences::Instance().Coins());
}

void BusSelection::SetSpecsAndGUn() {
    for (std::size_t i = 0; i < buses.size(); ++i) entryAt(specs, i, "specs")->setActive(false);
    entryAt(specs, vehcileNumber - 1, "specs")->setActive(true);
}

void BusSelection::LeftFun() {
    activeObjectIdx =
        activeObjectIdx == 0 ? static_cast<int>(buses.size()) - 1 : activeObjectIdx - 1;
    showVehicleInView();
}

void BusSelection::RightFun() {
    ++activeObjectIdx;
    if (activeObjectIdx == static_cast<int>(buses.size())) activeObjectIdx = 0;
    showVehicleInView();
}

void BusSelection::showVehicleInView() {
    // Set before the two calls below, which read the number and not the index: index 2 becomes
    // vehicle 3 with the key "Vehicle3".
    vehcileNumber = activeObjectIdx + 1;
    SetLock();
    SetSpecsAndGUn();
}

void BusSelection::BuyButton() {
    // Earned coins: the grown-ups' check's rule lets this through at once, in every build.
    eng::Ref<BusSelection> self(*this);
    world().platform.afterGrownUpCheck(eng::GuardedAction::EarnedCoinPurchase,
                                       [self] { self->buyVehicleInView(); });
}

void BusSelection::buyVehicleInView() {
    eng::SettingsStore& store = requireSettings(world());
    Preferences& preferences = Preferences::Instance();
    const int coins = preferences.Coins();
    const int entry = vehcileNumber - 1;
    const std::string key = vehicleKey(vehcileNumber);
    const int price =
        requirePrice(entryAt(prices, entry, "prices"), "prices entry " + std::to_string(entry));
    if (price <= coins && store.getInt(key, 0) == 0) {
        buyButton->setActive(false);
        {
            // The lower balance and the ownership reach the disk together or not at all:
            // the balance's own persist waits for the end of the group.
            auto purchase = store.groupWrites();
            preferences.Coins(preferences.Coins() - price);
            store.setInt(key, 1);
            store.persist();
        }
        SetLock();
        if (boughtCue) boughtCue->Play();
    } else {
        eng::log::debug("yOU DON HAVE ENOUGH  CASH");
        if (cashRefusedCue) cashRefusedCue->Play();
    }
}

void BusSelection::SelectVehicle() {
    if (owns(vehcileNumber)) {
        world().scenes.load(world().scenes.activeIndex() + 1);
    } else {
        eng::log::debug("Please puy the Bus first");
        if (notOwnedCue) notOwnedCue->Play();
    }
}

void BusSelection::BackButton() { world().scenes.load(world().scenes.activeIndex() - 1); }

}  // namespace game
