#pragma once
// Hands links to the system browser or store through SDL_OpenURL, for
// Platform::linkOpener. Only web and store links (http, https, market) are
// handed on; anything else is refused with a log line, so data can never make
// the system open a local file or run a handler of its choosing. What the
// system's opener prints (no browser, no store app) stays off the terminal.
#include <functional>
#include <string>

namespace eng {

std::function<void(const std::string&)> sdlLinkOpener();

// True for the links the opener hands on.
bool isOpenableLink(const std::string& url);

}  // namespace eng
