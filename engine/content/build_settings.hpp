#pragma once
// Settings of the build, kept in content/build-settings.json rather than in
// code: the application identifier, the links the game opens, the ads backend
// and whether links and purchases wait for a grown-ups' check.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content_file.hpp"

namespace eng {

struct BuildSettings {
    static constexpr const char* file = "build-settings.json";  // inside the content folder

    std::string applicationId;  // e.g. "org.example.game"
    std::string storePage;      // the game's store page, "market://details?id=" + applicationId
    std::string webPage;        // the maker's web page
    std::string privacyPage;    // the privacy-policy page
    // The platform's preference folder (the settings store's home) is named after these.
    std::string organisation;
    std::string applicationName;
    // "test" (the default): the test adverts are drawn; "none": requests are only logged.
    enum class Ads { Test, None } ads = Ads::Test;
    bool parentalGate = false;  // links and purchases wait for a grown-ups' check
};

// Reads the build settings of the content folder, with the members of
// overrides (an object, e.g. given for one run) in place of the file's; nullopt
// (and faults) when the file is missing or wrong.
std::optional<BuildSettings> readBuildSettings(std::vector<ContentFault>& faults,
                                               const Json& overrides = Json::object());

// The build settings in use: those given to useBuildSettings, else the file's,
// read on first use (empty texts, and a log line, when it is missing or wrong).
const BuildSettings& buildSettings();
void useBuildSettings(const BuildSettings& settings);

}  // namespace eng
