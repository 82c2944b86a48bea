#pragma once
// BusSelection: the vehicle-selection screen. Left and right step through the
// vehicles with wrap-around while the camera glides to the one in view; a
// vehicle not yet owned shows a lock, a buy control and its price; buying
// spends coins from Preferences and stores the vehicle as owned under
// "Vehicle" + its number; select moves on to the next scene with an owned
// vehicle, back returns to the previous scene.
//
// Buying writes the lower balance and the ownership key as one grouped write,
// so a process killed mid-purchase never keeps the coins without the vehicle
// or the vehicle without the coins.
#include <string>
#include <vector>

#include "engine/render/text_label.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "game/shop/purchase_celebration.hpp"
#include "game/shop/refusal_cue.hpp"

namespace game {

class BusSelection : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::SceneObject>> buses;  // vehicle n is entry n - 1
    std::vector<eng::Ref<eng::SceneObject>> specs;  // details panel of each vehicle
    std::vector<int> prices;                        // coins, same order
    eng::Ref<eng::SceneObject> lockImage;
    eng::Ref<eng::SceneObject> buyButton;
    eng::Ref<eng::TextLabel> totalEarning;  // the coin balance
    eng::Ref<eng::TextLabel> price;         // price of the vehicle in view, or "Owned"
    // Number of the vehicle in view, from 1, for the whole process: the level
    // framework reads it to put the chosen vehicle into play. Vehicle 1, which
    // every player owns, until the screen shows another, so a run that reaches
    // the levels without passing this screen drives it.
    static inline int vehcileNumber = 1;
    int activeObjectIdx = 0;                 // index into buses of the vehicle in view
    eng::Vec3 cameraOffset{0, 0, 0};         // added to the camera's target position
    eng::Ref<eng::SceneObject> leftButton;   // kept for the layout; unused
    eng::Ref<eng::SceneObject> RightButton;  // kept for the layout; unused
    // Shown instead of words when a purchase is refused (on the coin label) and
    // when a vehicle not owned is selected (on the lock); may be left empty.
    eng::Ref<RefusalCue> cashRefusedCue;
    eng::Ref<RefusalCue> notOwnedCue;
    // Cheers a purchase (sound, sparkles, the lock popping); may be left empty.
    eng::Ref<PurchaseCelebration> boughtCue;

    void onEnable() override;
    // Camera follow: the camera closes 5 × frame time of the distance to 15
    // units behind the vehicle in view, and takes the vehicle's rotation.
    void onFrame() override;

    void BackButton();     // loads the previous build index
    void BuyButton();      // buys the vehicle in view when it is not owned and the coins suffice
    void SelectVehicle();  // loads the next build index when the vehicle in view is owned
    void LeftFun();
    void RightFun();

    static void describe(eng::TypeBuilder<BusSelection>& t);

  private:
    void SetLock();         // lock, buy control, price and coin labels of the vehicle in view
    void SetSpecsAndGUn();  // shows only the details panel of the vehicle in view
    // The step after LeftFun and RightFun move activeObjectIdx.
    void showVehicleInView();
    void buyVehicleInView();  // BuyButton's purchase, past the grown-ups' check
    bool owns(int number) const;

    bool snapCamera_ = false;  // the next frame puts the camera on the vehicle at once
};

}  // namespace game
