#pragma once
// The ads service the game talks to. The backend that ships is a test backend
// that records every request and, when it is drawn, holds what a player would
// see: a banner that stays up until hidden, and an interstitial that covers the
// game until the player closes it (its close control shows after
// closeDelaySeconds of the frame loop's real time). The runtime's screen layer
// draws both; a real network plugs in behind the same interface.
#include <string>
#include <vector>

namespace eng {

enum class BannerPosition { Top, Bottom };
enum class BannerType { Banner, SmartBanner };

class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void initialize() = 0;
    virtual void showBanner(BannerPosition position, BannerType type) = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial() = 0;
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
    // Real seconds of the frame loop while the interstitial is up (not game
    // time, which stands still under it).
    void advance(float realSeconds);
    static constexpr float closeDelaySeconds = 2;
    bool closeShown() const { return interstitialVisible_ && shownFor_ >= closeDelaySeconds; }
    // The player's tap on the close control: closes it once the control shows.
    bool closeInterstitial();

  private:
    Display display_;
    std::vector<Request> requests_;
    bool bannerVisible_ = false, interstitialVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Top;
    BannerType bannerType_ = BannerType::Banner;
    float shownFor_ = 0;
};

}  // namespace eng
