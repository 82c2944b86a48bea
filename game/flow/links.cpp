#include "game/flow/links.hpp"

namespace game {

namespace {
// Interim values until the build settings file provides them.
constexpr const char* applicationId = "com.littlemason.game";
constexpr const char* makerPage = "https://littlemason.example/";
constexpr const char* privacyPage = "https://littlemason.example/privacy";
}  // namespace

std::string storePageLink() { return std::string("market://details?id=") + applicationId; }
std::string makerPageLink() { return makerPage; }
std::string privacyPageLink() { return privacyPage; }

}  // namespace game
