#pragma once
// The ads service the game talks to. Every backend reports what it has on
// screen (onScreen): the banner's rectangle, whether an interstitial covers the
// game and how long until its close control shows. The runtime's screen layer
// draws from that report, whatever the backend, and holds the game while an
// interstitial is up. The backend that ships is a test backend that records
// every request and, when it is drawn, holds what a player would see: a banner
// that stays up until hidden, and an interstitial that covers the game until
// the player closes it (its close control shows after closeDelaySeconds of the
// frame loop's real time). A real network plugs in behind the same interface.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Banner, SmartBanner };

// A rectangle of the screen in logical pixels, from the top left.
struct ScreenRect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};
};

// What the adverts show on a screen just now.
struct AdsOnScreen {
    std::optional<ScreenRect> banner;  // none: no banner shows
    bool interstitial = false;         // a full-screen advert covers the game
    float secondsUntilClose = 0;       // while it is up: real seconds until its close control shows
};

class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void initialize() = 0;
    virtual void showBanner(BannerPosition position, BannerType type) = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial() = 0;

    // What shows on a screen of that size (logical pixels).
    virtual AdsOnScreen onScreen(Vec2 screenSize) const = 0;
    // The frame loop's real time passing, once a frame (not game time, which
    // stands still under an interstitial).
    virtual void advance(float realSeconds) {}
    // The player's tap on the interstitial's close control: false while it cannot close yet.
    virtual bool closeInterstitial() = 0;
};

class TestAdsBackend : public AdsService {
  public:
    // Drawn: the adverts are put on screen. LogOnly: nothing is shown, every
    // request is still recorded and logged (the "none" build setting).
    enum class Display { Drawn, LogOnly };
    explicit TestAdsBackend(Display display = Display::Drawn) : display_(display) {}

    struct Request {
        enum class Kind { Initialize, ShowBanner, HideBanner, ShowInterstitial } kind;
        BannerPosition position = BannerPosition::Top;
        BannerType type = BannerType::Banner;
    };
    void initialize() override;
    void showBanner(BannerPosition position, BannerType type) override;
    void hideBanner() override;
    void showInterstitial() override;

    Display display() const { return display_; }
    const std::vector<Request>& requests() const { return requests_; }
    int count(Request::Kind kind) const;
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    BannerType bannerType() const { return bannerType_; }

    // An interstitial stays up until the player closes it.
    bool interstitialVisible() const { return interstitialVisible_; }
    static constexpr float closeDelaySeconds = 2;
    bool closeShown() const { return interstitialVisible_ && shownFor_ >= closeDelaySeconds; }
    // The banner's height, a share of the screen's; a plain banner has the
    // standard 320 x 50 shape, a smart one spans the screen. Nothing shows
    // while the backend only logs.
    static constexpr float bannerHeightShare = 0.08f;
    AdsOnScreen onScreen(Vec2 screenSize) const override;
    void advance(float realSeconds) override;
    bool closeInterstitial() override;

  private:
    Display display_;
    std::vector<Request> requests_;
    bool bannerVisible_ = false, interstitialVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Top;
    BannerType bannerType_ = BannerType::Banner;
    float shownFor_ = 0;
};

}  // namespace eng
