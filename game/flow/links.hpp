#pragma once
// The links the game hands to the system: its store page, its maker's web page
// and its privacy page. They are settings of the build; this is the one place
// the game reads them from.
#include <string>

namespace game {

// "market://details?id=" followed by the application identifier.
std::string storePageLink();
std::string makerPageLink();
std::string privacyPageLink();

}  // namespace game
