/*
 * Exercises the services a game reaches through eng::Platform (ads, links, quitting and identity)
 * and the gate that holds an action back until three digits are pressed. The ads backend keeps a
 * list of requests beside its visible state, and the tests compare the two with each other and
 * with the log. InfoLines collects that log through a sink for as long as it lives. The close
 * delay of an interstitial is moved on by hand with advance(), so no test waits for real time.
 */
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

TEST(TestAdsBackendTest, RecordsAndLogsEveryRequestInOrder) {
    InfoLines log;
    TestAdsBackend ads;
    ads.initialize();
    ads.showBanner(BannerPosition::Top, BannerType::SmartBanner);
    ads.showInterstitial();
    ads.hideBanner();
    ads.showBanner(BannerPosition::Bottom, BannerType::Banner);

    const auto& requests = ads.requests();
    // The test stops here on a wrong count, because the checks below index both the requests and
    // the five expected kinds.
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

TEST(TestAdsBackendTest, BannerAndInterstitialShowUntilHiddenOrClosed) {
    TestAdsBackend ads;
    EXPECT_FALSE(ads.bannerVisible());
    ads.showBanner(BannerPosition::Bottom, BannerType::Banner);
    EXPECT_TRUE(ads.bannerVisible());
    EXPECT_EQ(ads.bannerPosition(), BannerPosition::Bottom);
    ads.hideBanner();
    EXPECT_FALSE(ads.bannerVisible());

    ads.showInterstitial();
    EXPECT_TRUE(ads.interstitialVisible());
    // The two advances add up to the 2 s delay: at 1.99 s closing is refused and the card stays,
    // and the last 0.01 s makes it possible.
    ads.advance(1.99f);
    EXPECT_FALSE(ads.closeShown());
    EXPECT_FALSE(ads.closeInterstitial()) << "no close control for the first 2 s";
    EXPECT_TRUE(ads.interstitialVisible());
    ads.advance(0.01f);
    EXPECT_TRUE(ads.closeShown());
    EXPECT_TRUE(ads.closeInterstitial());
    EXPECT_FALSE(ads.interstitialVisible());
    EXPECT_EQ(ads.count(Kind::ShowInterstitial), 1) << "closing is the player's act, not a request";
    // The first card had used up its delay, so a close control that is hidden again shows the time
    // restarts with each card.
    ads.showInterstitial();
    EXPECT_FALSE(ads.closeShown()) << "each card waits its own 2 s";
}

TEST(TestAdsBackendTest, LogOnlyRecordsEveryRequestAndShowsNothing) {
    InfoLines log;
    TestAdsBackend ads(TestAdsBackend::Display::LogOnly);
    ads.showBanner(BannerPosition::Top, BannerType::SmartBanner);
    ads.showInterstitial();
    EXPECT_FALSE(ads.bannerVisible());
    EXPECT_FALSE(ads.interstitialVisible());
    EXPECT_EQ(ads.count(Kind::ShowBanner), 1);
    EXPECT_EQ(ads.count(Kind::ShowInterstitial), 1);
    // The whole log is compared, so creating the backend must not log a line of its own.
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

TEST(ParentalGateTest, OffRunsAtOnceOnWaitsForTheRightThreeAndAFaultStaysInside) {
    InfoLines log;
    eng::ParentalGate gate;
    int runs = 0;
    gate.confirm([&] { ++runs; });
    EXPECT_EQ(runs, 1) << "off: at once";
    EXPECT_FALSE(gate.isOpen());

    gate.enabled = true;
    gate.confirm([&] { ++runs; });
    ASSERT_TRUE(gate.isOpen());
    // Adding 100 makes a wrongly kept action stand out from the expected total of 2.
    gate.confirm([&] { runs += 100; });  // dropped: one check at a time
    // A copy of the digits, so it doesn't depend on what the gate holds after a press.
    const auto asked = gate.digits();
    gate.press(asked[0]);
    gate.press(asked[1]);
    EXPECT_TRUE(gate.isOpen());
    EXPECT_EQ(gate.typedCount(), 2);
    // The third right digit both runs the waiting action and closes the gate.
    gate.press(asked[2]);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(gate.isOpen());

    // The exception must not come out of press(). The gate closes as usual and the message appears
    // in exactly one log line.
    gate.confirm([] { throw std::runtime_error("boom"); });
    for (int d : gate.digits()) gate.press(d);
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("boom") != l.npos; }),
              1);
}

TEST(ParentalGateTest, TheQuestionIsTheDigitsInWords) {
    eng::ParentalGate gate;
    gate.enabled = true;
    gate.confirm([] {});
    // Indexed by the digit itself, so the digits 4, 0 and 7 are asked as "four, zero, seven".
    const char* words[] = {"zero", "one", "two",   "three", "four",
                           "five", "six", "seven", "eight", "nine"};
    const auto d = gate.digits();
    EXPECT_EQ(gate.question(), std::string(words[d[0]]) + ", " + words[d[1]] + ", " + words[d[2]]);
}
