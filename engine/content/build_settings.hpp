#pragma once
// Settings of the build, kept in content/build-settings.json rather than in
// code: the application identifier and the links the game opens.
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
};

// Reads the build settings of the content folder; nullopt (and faults) when the
// file is missing or wrong.
std::optional<BuildSettings> readBuildSettings(std::vector<ContentFault>& faults);

// The build settings, read on first use; empty texts (and a log line) when the
// file is missing or wrong.
const BuildSettings& buildSettings();

}  // namespace eng
