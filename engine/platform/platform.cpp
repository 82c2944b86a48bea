#include "engine/platform/platform.hpp"

#include "engine/core/log.hpp"

namespace eng {

Platform::Platform() : identity(native()), ads_(std::make_unique<TestAdsBackend>()) {}

void Platform::openLink(const std::string& url) {
    afterGrownUpCheck(GuardedAction::OpenLink, [this, url] { handOver(url); });
}

void Platform::handOver(const std::string& url) {
    lastLink_ = url;
    ++linksOpened_;
    log::debug("open link: " + url);
    if (linkOpener) linkOpener(url);
}

PlatformId Platform::native() {
#ifdef __ANDROID__
    return PlatformId::Android;
#else
    return PlatformId::Desktop;
#endif
}

}  // namespace eng
