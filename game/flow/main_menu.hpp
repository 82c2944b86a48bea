#pragma once
// MainMenu: the main menu's controls, and the exit dialog on the Android back key.
// Opening the menu also undoes what a paused level left behind: it sets 60
// frames per second, time scale 1 and lifts the global audio pause.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class MainMenu : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> ExitDialog;  // root of the exit dialog, inactive when the menu opens

    void onStart() override;
    // Android only: while the back key is held the exit dialog is activated every frame.
    void onFrame() override;

    void PlayBtn();           // loads stage 1 (build index 2)
    void Exit();              // quits the application
    void OnRateusBtnClick();  // opens the store page
    void privacybtn();        // opens the maker's web page
    // Controls kept for the menu's layout; they do nothing.
    void MoreFunBtn() {}
    void RemoveAdsUp() {}
    void RestorePurchases() {}
    void OnShowLeaderBoard() {}

    static void describe(eng::TypeBuilder<MainMenu>& t);
};

}  // namespace game
