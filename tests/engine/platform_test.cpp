#include "engine/platform/platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/ads.hpp"
#include "engine/platform/parental_gate.hpp"

namespace {

using eng::BannerPosition;
using eng::BannerType;
using eng::TestAdsBackend;
using Kind = TestAdsBackend::Request::Kind;

// Keeps every log line, whatever its level, while the object lives. The sink holds a pointer to
// this object, so it must stay where it was created.
struct InfoLines {
    std::vector<std::string> lines;
    // Declared after lines, so the vector exists before the sink can write to it. The destructor
    // unregisters the sink before the vector is destroyed.
    int sink = eng::log::addSink(
        [this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    ~InfoLines() { eng::log::removeSink(sink); }
};

TEST(PlatformTestAdsBackend, RecordsAndLogsEveryRequestInOrder) {
    InfoLines log;
    TestAdsBackend ads;
    ads.initialize();
    ads.showBanner(BannerPosition::Top, BannerType::SmartBanner);
    ads.showInterstitial();
    ads.hideBanner();
    ads.showBanner(BannerPosition::Bottom, BannerType::Banner);

    const auto& requests = ads.requests();
    ASSERT_EQ(requests.size(), 5u);
    const Kind kinds[] = {Kind::Initialize, Kind::ShowBanner, Kind::ShowInterstitial,
                          Kind::HideBanner, Kind::ShowBanner};
    for (std::size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i].kind, kinds[i]) << i;
    EXPECT_EQ(requests[1].position, BannerPosition::Top);
    EXPECT_EQ(requests[1].type, BannerType::SmartBanner);
    EXPECT_EQ(requests[4].position, BannerPosition::Bottom);
    EXPECT_EQ(ads.count(Kind::ShowBanner), 2);
    EXPECT_EQ(ads.count(Kind::ShowInterstitial), 1);
    EXPECT_EQ(log.lines.size(), requests.size()) << "one log line per request";
}

TEST(PlatformTestAdsBackend, BannerAndInterstitialShowUntilHiddenOrClosed) {
    TestAdsBackend ads;
    EXPECT_FALSE(ads.bannerVisible());
    ads.showBanner(BannerPosition::Bottom, BannerType::Banner);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerPosition(), BannerPosition::Bottom);
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());

    ads.showInterstitial();
    EXPECT_TRUE(ads.interstitialVisible());
    ads.advance(1.99f);
    EXPECT_FALSE(ads.closeShown());
    EXPECT_FALSE(ads.closeInterstitial()) << "no close control for the first 2 s";
    EXPECT_TRUE(ads.interstitialVisible());
    ads.advance(0.01f);
    EXPECT_TRUE(ads.closeShown());
    EXPECT_TRUE(ads.closeInterstitial());
    EXPECT_FALSE(ads.interstitialVisible());
    EXPECT_EQ(ads.count(Kind::ShowInterstitial), 1) << "closing is the player's act, not a request";
    ads.showInterstitial();
    EXPECT_FALSE(ads.closeShown()) << "each card waits its own 2 s";
}

TEST(PlatformTestAdsBackend, LogOnlyRecordsEveryRequestAndShowsNothing) {
    InfoLines log;
    TestAdsBackend ads(TestAdsBackend::Display::LogOnly);
    ads.showBanner(BannerPosition::Top, BannerType::SmartBanner);
    ads.showInterstitial();
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_FALSE(ads.interstitialVisible());
    EXPECT_EQ(ads.count(Kind::ShowBanner), 1);
    EXPECT_EQ(ads.count(Kind::ShowInterstitial), 1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ads: banner at top", "ads: interstitial"}));
}

TEST(PlatformTest, OpenLinkRecordsTheLastLinkAndHandsItToTheOpener) {
    eng::Platform platform;
    std::vector<std::string> opened;
    // No opener is set yet, so this link is counted but handed to nobody. That is why two links
    // are opened below and only one reaches the list.
    platform.openLink("https://example.org/first");
    platform.linkOpener = [&](const std::string& url) { opened.push_back(url); };
    platform.openLink("market://details?id=example");

    EXPECT_EQ(platform.lastLink(), "market://details?id=example");
    EXPECT_EQ(platform.linksOpened(), 2);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=example"});
}

TEST(PlatformTest, ShipsWithTheTestAdsBackendAndTakesAnother) {
    eng::Platform platform;
    platform.ads().showInterstitial();
    auto* shipped = dynamic_cast<TestAdsBackend*>(&platform.ads());
    // The cast gives null if the platform starts with another kind of backend, and the test then
    // ends before using the pointer.
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->count(Kind::ShowInterstitial), 1);

    auto replacement = std::make_unique<TestAdsBackend>();
    // Ownership moves to the platform in the next call, so the plain pointer is taken first. It is
    // valid only while the platform keeps this backend.
    TestAdsBackend* raw = replacement.get();
    platform.setAds(std::move(replacement));
    platform.ads().initialize();
    EXPECT_EQ(raw->count(Kind::Initialize), 1);
}

TEST(PlatformTest, QuitIsRecordedAndIdentityIsTheMachines) {
    eng::Platform platform;
    EXPECT_FALSE(platform.quitRequested());
    platform.quit();
    // Quitting only records the request and the process runs on, so acting on it is up to the
    // caller.
    EXPECT_TRUE(platform.quitRequested());
    EXPECT_EQ(platform.identity, eng::Platform::native());
    platform.identity = eng::PlatformId::Android;
    EXPECT_TRUE(platform.isAndroid()) << "a desktop run can play the Android paths";
}

}  // namespace

TEST(PlatformParentalGate, OneRuleSaysWhatWaitsForTheCheck) {
    using eng::GuardedAction;
    struct Case {
        GuardedAction what;
        bool on;
        bool asks;
    };
    const Case cases[] = {
        {GuardedAction::OpenLink, true, true},
        {GuardedAction::RealMoneyPurchase, true, true},
        {GuardedAction::EarnedCoinPurchase, true, false},
        {GuardedAction::OpenLink, false, false},
        {GuardedAction::RealMoneyPurchase, false, false},
        {GuardedAction::EarnedCoinPurchase, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.what)) + (c.on ? " on" : " off"));
        eng::ParentalGate gate;
        gate.enabled = c.on;
        EXPECT_EQ(gate.asks(c.what), c.asks);
        int runs = 0;
        gate.confirm(c.what, [&] { ++runs; });
        EXPECT_EQ(gate.isOpen(), c.asks);
        EXPECT_EQ(runs, c.asks ? 0 : 1);
    }
}

TEST(PlatformParentalGate, WaitsForTheRightThreeAndAFaultAfterItStaysInside) {
    InfoLines log;
    eng::ParentalGate gate;
    gate.enabled = true;
    int runs = 0;
    gate.confirm(eng::GuardedAction::OpenLink, [&] { ++runs; });
    ASSERT_TRUE(gate.isOpen());
    gate.confirm(eng::GuardedAction::OpenLink, [&] { runs += 100; });  // one check at a time
    const auto asked = gate.digits();
    gate.press(asked[0]);
    gate.press(asked[1]);
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(gate.typedCount(), 2);
    gate.press(asked[2]);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(gate.isOpen());

    gate.confirm(eng::GuardedAction::OpenLink, [] { throw std::runtime_error("boom"); });
    for (int d : gate.digits()) gate.press(d);
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("boom") != l.npos; }),
              1);
}

TEST(PlatformParentalGate, EachOpeningAsksNewDigits) {
    eng::ParentalGate gate;
    gate.enabled = true;
    gate.confirm(eng::GuardedAction::OpenLink, [] {});
    auto before = gate.digits();
    gate.cancel();
    for (int opening = 0; opening < 200; ++opening) {
        gate.confirm(eng::GuardedAction::OpenLink, [] {});
        ASSERT_NE(gate.digits(), before) << "opening " << opening;
        before = gate.digits();
        gate.cancel();
    }
}

// Types a wrong answer to the open check.
void answerWrong(eng::ParentalGate& gate) {
    const auto asked = gate.digits();
    for (int i = 0; i < eng::ParentalGate::digitCount; ++i) gate.press((asked[i] + 1) % 10);
}

TEST(PlatformParentalGate, ThreeWrongAnswersInARowLockTheKeysForThirtySeconds) {
    eng::ParentalGate gate;
    gate.enabled = true;
    int runs = 0;
    auto open = [&] { gate.confirm(eng::GuardedAction::RealMoneyPurchase, [&] { ++runs; }); };

    // A right answer clears the wrong ones before it; a cancel neither counts nor clears.
    open();
    answerWrong(gate);
    open();
    answerWrong(gate);
    open();
    for (int d : gate.digits()) gate.press(d);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(gate.wrongInARow(), 0);
    open();
    answerWrong(gate);
    open();
    gate.cancel();
    open();
    answerWrong(gate);
    EXPECT_EQ(gate.wrongInARow(), 2);
    EXPECT_FALSE(gate.lockedOut());
    open();
    answerWrong(gate);
    EXPECT_TRUE(gate.lockedOut());
    EXPECT_FLOAT_EQ(gate.lockoutSecondsLeft(), 30);

    // Locked: a request opens the check, but no key answers, not even the right ones.
    open();
    EXPECT_TRUE(gate.isOpen());
    for (int d = 0; d < 10; ++d) gate.press(d);
    EXPECT_EQ(gate.typedCount(), 0);
    EXPECT_EQ(runs, 1);
    gate.advance(29.9f);
    EXPECT_TRUE(gate.lockedOut());
    for (int d = 0; d < 10; ++d) gate.press(d);
    EXPECT_EQ(runs, 1);

    // At the end of the wait the open check asks its question; the right digits pass.
    gate.advance(0.2f);
    EXPECT_FALSE(gate.lockedOut());
    ASSERT_TRUE(gate.isOpen());
    for (int d : gate.digits()) gate.press(d);
    EXPECT_EQ(runs, 2);

    // Cancels do not wear the lockout down, nor does time run backwards.
    for (int round = 0; round < 3; ++round) {
        open();
        answerWrong(gate);
    }
    EXPECT_TRUE(gate.lockedOut());
    gate.advance(-5);
    EXPECT_FLOAT_EQ(gate.lockoutSecondsLeft(), 30);
    open();
    gate.cancel();
    EXPECT_TRUE(gate.lockedOut());
}

TEST(PlatformParentalGate, TheQuestionIsTheDigitsInWords) {
    eng::ParentalGate gate;
    gate.enabled = true;
    gate.confirm(eng::GuardedAction::OpenLink, [] {});
    const char* words[] = {"zero", "one", "two",   "three", "four",
                           "five", "six", "seven", "eight", "nine"};
    const auto d = gate.digits();
    EXPECT_EQ(gate.question(), std::string(words[d[0]]) + ", " + words[d[1]] + ", " + words[d[2]]);
}
