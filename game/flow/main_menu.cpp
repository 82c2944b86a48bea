#include "game/flow/main_menu.hpp"

#include "engine/content/build_settings.hpp"
#include "engine/runtime/world.hpp"
#include "game/flow/build_indices.hpp"

namespace game {

namespace {
constexpr int menuFrameRate = 60;
}  // namespace

void MainMenu::describe(eng::TypeBuilder<MainMenu>& t) {
    t.field<&MainMenu::ExitDialog>("ExitDialog");
    t.method<&MainMenu::PlayBtn>("PlayBtn");
    t.method<&MainMenu::Exit>("Exit");
    t.method<&MainMenu::OnRateusBtnClick>("OnRateusBtnClick");
    t.method<&MainMenu::privacybtn>("privacybtn");
    t.method<&MainMenu::MoreFunBtn>("MoreFunBtn");
    t.method<&MainMenu::RemoveAdsUp>("RemoveAdsUp");
    t.method<&MainMenu::RestorePurchases>("RestorePurchases");
    t.method<&MainMenu::OnShowLeaderBoard>("OnShowLeaderBoard");
}

void MainMenu::onStart() {
    eng::World& w = world();
    w.clock.setTargetFrameRate(menuFrameRate);
    w.clock.setTimeScale(1);
    w.audioPaused = false;
}

void MainMenu::onFrame() {
    if (world().platform.isAndroid() && world().input.backKeyHeld()) ExitDialog->setActive(true);
}

void MainMenu::PlayBtn() { world().scenes.load(stage1Index); }

void MainMenu::Exit() { world().platform.quit(); }

// The link is read from the build settings at the click, not kept in the menu.
void MainMenu::OnRateusBtnClick() { world().platform.openLink(eng::buildSettings().storePage); }

void MainMenu::privacybtn() { world().platform.openLink(eng::buildSettings().webPage); }

}  // namespace game
