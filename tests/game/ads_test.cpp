// The advert triggers: AdsManager's banner, ShowInterAd's interstitial and
// ShowAD's log line, as the ads service sees their requests.
#include "engine/platform/ads.hpp"

#include "game/ads/ads_manager.hpp"
#include "game/ads/show_ad.hpp"
#include "game/ads/show_inter_ad.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using Kind = eng::TestAdsBackend::Request::Kind;

class AdsTest : public GameTest {
  protected:
    // Requests are counted without the cards holding the game.
    AdsTest() {
        // The base fixture has already built the world by the time this constructor body runs, so
        // the backend is in place before a test opens its scene and its first request is counted
        // too.
        world.platform.setAds(
            std::make_unique<eng::TestAdsBackend>(eng::TestAdsBackend::Display::LogOnly));
    }
    // Casting to a reference throws std::bad_cast if another backend is installed, so this relies
    // on the constructor above having set a TestAdsBackend.
    eng::TestAdsBackend& ads() { return dynamic_cast<eng::TestAdsBackend&>(world.platform.ads()); }
    // Reduces the history to its kinds, in the order asked, so that a test can compare a whole
    // sequence at once and catch an extra or misplaced request.
    std::vector<Kind> requests() {
        std::vector<Kind> kinds;
        for (const auto& r : ads().requests()) kinds.push_back(r.kind);
        return kinds;
    }
};

TEST_F(AdsTest, EachStartOfTheMenuInitialisesThenHidesAndShowsATopSmartBannerHalfASecondLater) {
    auto build = [this] { object("Ads").add<game::AdsManager>(); };
    openScene(1, build);
    frames(1);
    EXPECT_EQ(requests(), std::vector<Kind>{Kind::Initialize});
    // The first frame started the half-second wait, which is 30 frames at 60 a second. After 1 +
    // 29 frames it is one short, and the 31st frame shows the banner.
    frames(29);
    EXPECT_EQ(ads().count(Kind::ShowBanner), 0);
    frames(1);
    EXPECT_EQ(requests(),
              (std::vector<Kind>{Kind::Initialize, Kind::HideBanner, Kind::ShowBanner}));
    EXPECT_EQ(ads().requests().back().position, eng::BannerPosition::Top);
    EXPECT_EQ(ads().requests().back().type, eng::BannerType::SmartBanner);

    // Reopening the scene doesn't clear the backend's history, so the second run's three requests
    // follow the first three.
    openScene(1, build);
    seconds(1);
    EXPECT_EQ(ads().count(Kind::Initialize), 2);
    EXPECT_EQ(requests(),
              (std::vector<Kind>{Kind::Initialize, Kind::HideBanner, Kind::ShowBanner,
                                 Kind::Initialize, Kind::HideBanner, Kind::ShowBanner}));
}

TEST_F(AdsTest, TheBannerWaitsForGameTime) {
    openScene(1, [this] { object("Ads").add<game::AdsManager>(); });
    world.clock.setTimeScale(0);
    // Three frozen seconds are six times the wait, so a wait that ran on real time would have
    // shown the banner by now.
    seconds(3);
    EXPECT_EQ(ads().count(Kind::ShowBanner), 0);
    world.clock.setTimeScale(1);
    seconds(0.5f);
    EXPECT_EQ(ads().count(Kind::ShowBanner), 1);
}

TEST_F(AdsTest, AnInactiveSlotAsksOnceASecondAfterItsFirstActivation) {
    eng::SceneObject* slot = nullptr;
    openScene(2, [&] {
        slot = &object("InterAd");
        slot->add<game::ShowInterAd>();
        slot->setActive(false);
    });
    // Longer than the one-second wait, which shows that the wait doesn't begin while the slot is
    // inactive.
    seconds(3);
    EXPECT_EQ(ads().count(Kind::ShowInterstitial), 0);
    slot->setActive(true);
    // The frame after activation starts the wait and 60 more complete it, so the request comes in
    // frame 61.
    frames(60);
    EXPECT_EQ(ads().count(Kind::ShowInterstitial), 0);
    frames(1);
    EXPECT_EQ(ads().count(Kind::ShowInterstitial), 1);
    EXPECT_EQ(logCount("InterstitialCalled"), 1);
    slot->setActive(false);
    slot->setActive(true);
    seconds(3);
    EXPECT_EQ(ads().count(Kind::ShowInterstitial), 1) << "a second activation asks nothing more";
}

TEST_F(AdsTest, EndAnimHidesTheSlotsGrandparentAndFaultsWithoutOne) {
    eng::SceneObject *screen = nullptr, *slot = nullptr, *lone = nullptr;
    openScene(2, [&] {
        // The chain is LoadScreen, Bar, InterAd: EndAnim must reach two levels up, past the direct
        // parent.
        screen = &object("LoadScreen");
        eng::SceneObject& bar = object("Bar", {}, screen);
        slot = &object("InterAd", {}, &bar);
        slot->add<game::ShowInterAd>();
        lone = &object("Lone");
        lone->add<game::ShowInterAd>();
    });
    call(*slot->get<game::ShowInterAd>(), "EndAnim");
    EXPECT_FALSE(screen->activeSelf());
    // "Lone" is a root object, so there is no grandparent to hide and the call ends in a logged
    // fault.
    call(*lone->get<game::ShowInterAd>(), "EndAnim");
    EXPECT_TRUE(loggedFault());
}

TEST_F(AdsTest, TappingShowADWritesALineEachTimeAndAsksForNoAdvert) {
    openScene(1, [this] {
        eng::SceneObject& logo = object("Logo");
        logo.add<eng::Collider2D>().size = {2, 2};
        logo.add<game::ShowAD>();
    });
    for (int i = 0; i < 3; ++i) tap({0, 0});
    EXPECT_EQ(logCount("InterstitialCalled"), 3);
    EXPECT_TRUE(ads().requests().empty());
}

}  // namespace
}  // namespace game_test
