#pragma once
// What the game asks of the system: its identity, links, quitting, adverts.
// Window runs hand links to the system browser; headless runs only record them.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/ads.hpp"

namespace eng {

enum class PlatformId { Desktop, Android };

class Platform {
  public:
    Platform();

    PlatformId identity = PlatformId::Desktop;
    bool isAndroid() const { return identity == PlatformId::Android; }

    // Hands a link to the system (through the opener, when one is set) and records it.
    void openLink(const std::string& url);
    const std::string& lastLink() const { return lastLink_; }
    int linksOpened() const { return linksOpened_; }
    std::function<void(const std::string&)> linkOpener;

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    AdsService& ads() { return *ads_; }
    void setAds(std::unique_ptr<AdsService> ads) { ads_ = std::move(ads); }

    // The machine's own identity (Android when built for it).
    static PlatformId native();

  private:
    std::string lastLink_;
    int linksOpened_ = 0;
    bool quitRequested_ = false;
    std::unique_ptr<AdsService> ads_;
};

}  // namespace eng
