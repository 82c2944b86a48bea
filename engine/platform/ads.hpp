#pragma once
// The ads service the game talks to. The backend that ships is a test backend
// that records every request (and the presentation draws a labelled banner and
// an interstitial card for it); a real network plugs in behind this interface.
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
    struct Request {
        enum class Kind { Initialize, ShowBanner, HideBanner, ShowInterstitial } kind;
        BannerPosition position = BannerPosition::Top;
        BannerType type = BannerType::Banner;
    };
    void initialize() override;
    void showBanner(BannerPosition position, BannerType type) override;
    void hideBanner() override;
    void showInterstitial() override;

    const std::vector<Request>& requests() const { return requests_; }
    int count(Request::Kind kind) const;
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    // An interstitial card is shown until the player closes it.
    bool interstitialVisible() const { return interstitialVisible_; }
    void closeInterstitial() { interstitialVisible_ = false; }

  private:
    std::vector<Request> requests_;
    bool bannerVisible_ = false, interstitialVisible_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Top;
};

}  // namespace eng
