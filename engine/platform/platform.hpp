#pragma once
// What the game asks of the system: its identity, links, quitting, adverts,
// and the grown-ups' check that links and purchases pass through.
// Window runs hand links to the system browser; headless runs only record them.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/ads.hpp"
#include "engine/platform/parental_gate.hpp"

namespace eng {

enum class PlatformId { Desktop, Android };

class Platform {
  public:
    Platform();

    PlatformId identity = PlatformId::Desktop;
    bool isAndroid() const { return identity == PlatformId::Android; }

    // Hands a link to the system (through the opener, when one is set) and
    // records it; with the gate on, only once a grown-up has passed it.
    void openLink(const std::string& url);
    const std::string& lastLink() const { return lastLink_; }
    int linksOpened() const { return linksOpened_; }
    std::function<void(const std::string&)> linkOpener;

    // Runs action once a grown-up confirms, where the gate's rule asks for the
    // check for this kind of action (at once otherwise).
    void afterGrownUpCheck(GuardedAction what, std::function<void()> action) {
        gate_.confirm(what, std::move(action));
    }
    ParentalGate& parentalGate() { return gate_; }
    const ParentalGate& parentalGate() const { return gate_; }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    AdsService& ads() { return *ads_; }
    const AdsService& ads() const { return *ads_; }
    void setAds(std::unique_ptr<AdsService> ads) { ads_ = std::move(ads); }

    // The machine's own identity (Android when built for it).
    static PlatformId native();

  private:
    void handOver(const std::string& url);

    std::string lastLink_;
    int linksOpened_ = 0;
    bool quitRequested_ = false;
    std::unique_ptr<AdsService> ads_;
    ParentalGate gate_;
};

}  // namespace eng
