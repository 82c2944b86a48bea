#include "engine/platform/sdl_links.hpp"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"

namespace eng {

bool isOpenableLink(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    bool known = scheme == "http" || scheme == "https" || scheme == "market";
    // Whitespace and control characters have no place in a link; a launcher might split on them.
    bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return known && clean && url.size() > colon + 1;
}

std::function<void(const std::string&)> sdlLinkOpener() {
    return [](const std::string& url) {
        if (!isOpenableLink(url)) {
            log::warning("link not opened (only http, https and market links are): " + url);
            return;
        }
        // Success only means a handler was launched; the app may go to the background next.
        if (SDL_OpenURL(url.c_str()) != 0)
            log::warning("cannot open link " + url + ": " + SDL_GetError());
    };
}

}  // namespace eng
