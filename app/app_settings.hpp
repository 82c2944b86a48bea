#pragma once
// The settings store the app opens for the world, and what play scripts read
// and write in it.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class SettingsStore;
}

namespace app {

class AppSettings {
public:
    AppSettings();
    ~AppSettings();
    // Opens the store in folder (empty: the platform's preference folder).
    bool open(const std::filesystem::path& folder, std::string& error);
    // The store for World::settings; nullptr until opened.
    eng::SettingsStore* store() const;
    // The value under key, or none.
    std::optional<int> get(std::string_view key) const;
    // Writes and persists a value.
    void set(std::string_view key, int value);

private:
    std::unique_ptr<eng::SettingsStore> store_;
    std::map<std::string, int, std::less<>> memory_;  // stands in while no store is built in
};

}  // namespace app
