// The screen layer: the adverts and the grown-ups' check over the game.
// The banner takes no taps; an interstitial holds the game's frames and taps
// until it is closed, and its close control shows after 2 s of the frame
// loop's time; the check runs its action only for the right three digits.
#include "engine/platform/ads.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_label.hpp"
#include "engine/ui/controls.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

// A backend of another kind than the test one: it reports a banner and an
// interstitial of its own, as a real network's plugin would.
class ReportingBackend : public AdsService {
  public:
    AdsOnScreen shown;
    int closes = 0;
    void initialize() override {}
    void showBanner(BannerPosition, BannerType) override {}
    void hideBanner() override {}
    void showInterstitial() override {}
    AdsOnScreen onScreen(Vec2) const override { return shown; }
    bool closeInterstitial() override {
        ++closes;
        shown.interstitial = false;
        return true;
    }
};

class ScreenLayer : public EngineTest {
  protected:
    ScreenLayer() {
        camera();
        w.input.setScreenSize({1280, 720});
    }
    TestAdsBackend& ads() { return dynamic_cast<TestAdsBackend&>(w.platform.ads()); }
    static Vec2 screenOf(Vec2 world) { return {640 + world.x * 72, 360 - world.y * 72}; }

    // A game control at a world point that counts its clicks.
    Probe& gameControl(std::string name, Vec2 at) {
        Probe& p = probed(std::move(name));
        p.object().localPosition = {at.x, at.y, 0};
        p.object().add<Sprite>().size = {2, 2};
        Button& b = p.object().add<Button>();
        b.onClick.push_back({Binding::Action::Call, p.object(), "Probe", "Ping", {}});
        return p;
    }
    void tapScreen(Vec2 screen) {
        w.input.setPointer(screen, true);
        frames(1);
        w.input.setPointer(screen, false);
        frames(1);
    }
};

TEST_F(ScreenLayer, TheBannerSpansTheTopAndTakesNoTaps) {
    Probe& under = gameControl("Under", {0, 4.6f});
    Probe& free = gameControl("Free", {0, 0});
    ads().showBanner(BannerPosition::Top, BannerType::SmartBanner);
    frames(1);

    const SceneObject* strip = w.screen.tree().findAny("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeInHierarchy());
    EXPECT_NEAR(strip->get<Sprite>()->size.x, 17.78f, 0.01f) << "the screen's width";
    EXPECT_NEAR(strip->get<Sprite>()->size.y, 0.8f, 0.001f) << "8 % of the height";
    EXPECT_NEAR(strip->position().y, 4.6f, 0.001f) << "at the top";

    tapScreen(screenOf({0, 4.6f}));
    EXPECT_EQ(under.count("Ping"), 0) << "a tap on the banner reaches nothing behind it";
    EXPECT_FALSE(w.screen.holdsGame()) << "a banner never holds the game";
    tapScreen(screenOf({0, 0}));
    EXPECT_EQ(free.count("Ping"), 1) << "the rest of the screen is the game's";

    ads().hideBanner();
    frames(1);
    tapScreen(screenOf({0, 4.6f}));
    EXPECT_EQ(under.count("Ping"), 1) << "once hidden, the strip is the game's again";
}

TEST_F(ScreenLayer, AnInterstitialHoldsFramesAndTapsUntilItsCloseControlIsTapped) {
    Probe& control = gameControl("Button", {0, 0});
    frames(1);
    const int updatesBefore = control.count("onFrame");
    const float timeBefore = w.clock.time();
    ads().showInterstitial();

    // The close control shows after 2 s of the loop's frames, not before.
    frames(119);
    EXPECT_FALSE(w.screen.closePoint());
    tapScreen(screenOf({0, 0}));
    EXPECT_EQ(control.count("Ping"), 0) << "the card takes every tap";
    EXPECT_EQ(control.count("onFrame"), updatesBefore) << "the game's frames stop";
    EXPECT_FLOAT_EQ(w.clock.time(), timeBefore) << "game time stands still";
    ASSERT_TRUE(w.screen.closePoint());

    tapScreen(*w.screen.closePoint());
    EXPECT_FALSE(ads().interstitialVisible());
    EXPECT_FALSE(w.screen.holdsGame());
    EXPECT_GT(control.count("onFrame"), updatesBefore) << "the game goes on where it was";
    tapScreen(screenOf({0, 0}));
    EXPECT_EQ(control.count("Ping"), 1);
}

TEST_F(ScreenLayer, AnyBackendIsDrawnFromWhatItReports) {
    Probe& control = gameControl("Button", {0, 0});
    auto owned = std::make_unique<ReportingBackend>();
    ReportingBackend& backend = *owned;
    w.platform.setAds(std::move(owned));
    backend.shown.banner = ScreenRect{{0, 648}, {320, 72}};  // bottom left, a tenth of the height
    frames(1);
    const SceneObject* strip = w.screen.tree().findAny("Strip");
    EXPECT_TRUE(strip->activeInHierarchy());
    EXPECT_NEAR(strip->get<Sprite>()->size.x, 320 / 72.f, 0.001f);
    EXPECT_NEAR(strip->get<Sprite>()->size.y, 1, 0.001f);
    EXPECT_NEAR(strip->position().x, (160 - 640) / 72.f, 0.001f);
    EXPECT_NEAR(strip->position().y, -4.5f, 0.001f);

    backend.shown.interstitial = true;
    backend.shown.secondsUntilClose = 1;
    EXPECT_TRUE(w.screen.holdsGame());
    frames(1);
    EXPECT_FALSE(w.screen.closePoint()) << "the report says the close control is still to come";
    tapScreen(screenOf({0, 0}));
    EXPECT_EQ(control.count("Ping"), 0);
    backend.shown.secondsUntilClose = 0;
    frames(1);
    ASSERT_TRUE(w.screen.closePoint());
    tapScreen(*w.screen.closePoint());
    EXPECT_EQ(backend.closes, 1);
    EXPECT_FALSE(w.screen.holdsGame());
}

TEST_F(ScreenLayer, TheCloseControlWaitsForTheLoopsTimeEvenWithGameTimeFrozen) {
    w.clock.setTimeScale(0);
    ads().showInterstitial();
    frames(1, 1.0f);
    EXPECT_FALSE(w.screen.closePoint());
    frames(1, 1.0f);
    EXPECT_TRUE(w.screen.closePoint()) << "two real seconds, whatever the time scale";
}

TEST_F(ScreenLayer, APressHeldWhenACardComesUpEndsWithoutAClick) {
    Probe& control = gameControl("Button", {0, 0});
    w.input.setPointer(screenOf({0, 0}), true);
    frames(1);
    ads().showInterstitial();
    frames(121);
    w.input.setPointer(screenOf({0, 0}), false);
    frames(1);
    tapScreen(*w.screen.closePoint());
    frames(2);
    EXPECT_EQ(control.count("Ping"), 0);
}

TEST_F(ScreenLayer, TheLogOnlyBackendShowsNothingAndHoldsNothing) {
    w.platform.setAds(std::make_unique<TestAdsBackend>(TestAdsBackend::Display::LogOnly));
    ads().showBanner(BannerPosition::Top, BannerType::SmartBanner);
    ads().showInterstitial();
    frames(1);
    EXPECT_FALSE(w.screen.holdsGame());
    EXPECT_FALSE(w.screen.tree().findAny("Strip")->activeInHierarchy());
    EXPECT_EQ(ads().count(TestAdsBackend::Request::Kind::ShowInterstitial), 1);
}

TEST_F(ScreenLayer, TheCheckRunsItsActionOnlyAfterTheRightDigitsOnItsKeys) {
    ParentalGate& gate = w.platform.parentalGate();
    gate.enabled = true;
    const std::array<int, 3> wrong{9, 9, 9};
    struct Case {
        const char* what;
        bool right;
        bool cancel;
    };
    const Case cases[] = {{"the right digits", true, false},
                          {"other digits", false, false},
                          {"the close control", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int runs = 0;
        w.platform.afterGrownUpCheck(GuardedAction::RealMoneyPurchase, [&] { ++runs; });
        frames(1);
        ASSERT_TRUE(w.screen.holdsGame());
        std::array<int, 3> digits = gate.digits();
        if (!c.right && digits == wrong) digits[0] = 0;
        if (c.cancel) {
            tapScreen(*w.screen.gateClosePoint());
        } else {
            for (int d : c.right ? gate.digits() : (digits == gate.digits() ? wrong : digits))
                tapScreen(*w.screen.gateKeyPoint(d));
        }
        EXPECT_EQ(runs, c.right ? 1 : 0);
        EXPECT_FALSE(gate.isOpen());
        EXPECT_FALSE(w.screen.holdsGame());
    }
}

TEST_F(ScreenLayer, TheBackKeyAnswersNoAndTheGameDoesNotSeeIt) {
    w.platform.parentalGate().enabled = true;
    int runs = 0;
    w.platform.afterGrownUpCheck(GuardedAction::OpenLink, [&] { ++runs; });
    frames(1);
    ASSERT_TRUE(w.screen.holdsGame());
    w.input.setBackKey(true);
    frames(1);
    EXPECT_FALSE(w.platform.parentalGate().isOpen());
    EXPECT_FALSE(w.screen.holdsGame());
    EXPECT_FALSE(w.input.backKeyHeld()) << "that press is the check's";
    frames(3);
    EXPECT_FALSE(w.input.backKeyHeld()) << "for as long as it is held";
    w.input.setBackKey(false);
    frames(1);
    w.input.setBackKey(true);
    EXPECT_TRUE(w.input.backKeyHeld()) << "the next press is the game's";
    EXPECT_EQ(runs, 0);
}

TEST_F(ScreenLayer, LockedOutTheCheckShowsTheWaitInPlaceOfItsKeys) {
    ParentalGate& gate = w.platform.parentalGate();
    gate.enabled = true;
    int runs = 0;
    auto ask = [&] { w.platform.afterGrownUpCheck(GuardedAction::OpenLink, [&] { ++runs; }); };
    for (int round = 0; round < ParentalGate::wrongAnswersBeforeLockout; ++round) {
        ask();
        frames(1);
        for (int d : gate.digits()) tapScreen(*w.screen.gateKeyPoint((d + 1) % 10));
    }
    ask();
    frames(1);
    ASSERT_TRUE(w.screen.holdsGame());
    EXPECT_FALSE(w.screen.gateKeyPoint(0)) << "no key to tap";
    const SceneObject* wait = w.screen.tree().findAny("Wait");
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(wait->activeInHierarchy());
    EXPECT_EQ(wait->get<TextLabel>()->text, "Try again in 30 s");
    frames(60 * 30 + 2);  // the frame loop's seconds run on while the game is held
    ASSERT_TRUE(w.screen.gateKeyPoint(0));
    EXPECT_FALSE(wait->activeInHierarchy());
    for (int d : gate.digits()) tapScreen(*w.screen.gateKeyPoint(d));
    EXPECT_EQ(runs, 1);
}

TEST_F(ScreenLayer, LinksWaitForTheCheckWhenItIsOn) {
    w.platform.openLink("https://example.org/off");
    EXPECT_EQ(w.platform.lastLink(), "https://example.org/off") << "off: handed over at once";
    w.platform.parentalGate().enabled = true;
    w.platform.openLink("https://example.org/on");
    EXPECT_EQ(w.platform.linksOpened(), 1);
    frames(1);
    for (int d : w.platform.parentalGate().digits()) tapScreen(*w.screen.gateKeyPoint(d));
    EXPECT_EQ(w.platform.lastLink(), "https://example.org/on");
    EXPECT_EQ(w.platform.linksOpened(), 2);
}

}  // namespace
}  // namespace eng::test
