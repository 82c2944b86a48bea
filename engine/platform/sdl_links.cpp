#include "engine/platform/sdl_links.hpp"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#endif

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

namespace {

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
// SDL hands the link to xdg-open in a child process, which writes to the
// game's terminal whatever it tries and fails at (a desktop with no browser,
// no handler for store links). The child gets no terminal of ours: its
// standard output and error go nowhere while it is started.
int openQuietly(const char* url) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int out = dup(STDOUT_FILENO), err = dup(STDERR_FILENO);
    const bool quiet = null >= 0 && out >= 0 && err >= 0;
    if (quiet) {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    const int result = SDL_OpenURL(url);
    if (quiet) {
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
    }
    for (int fd : {null, out, err})
        if (fd >= 0) close(fd);
    return result;
}
#else
int openQuietly(const char* url) { return SDL_OpenURL(url); }
#endif

}  // namespace

std::function<void(const std::string&)> sdlLinkOpener() {
    return [](const std::string& url) {
        if (!isOpenableLink(url)) {
            log::warning("link not opened (only http, https and market links are): " + url);
            return;
        }
        // Success only means a handler was launched; the app may go to the background next.
        if (openQuietly(url.c_str()) != 0)
            log::warning("cannot open link " + url + ": " + SDL_GetError());
    };
}

}  // namespace eng
