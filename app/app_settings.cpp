/*
 * Keeps whole-number settings under text keys, in the engine's store when its header is found at
 * build time, otherwise in a map that lasts as long as the object. Both builds offer the same
 * calls, so callers need no condition of their own. With the store built in, a set before a
 * successful open is dropped.
 */
#include "app/app_settings.hpp"

#if __has_include("engine/storage/settings_store.hpp")
#include "engine/storage/settings_store.hpp"
#define LM_HAVE_SETTINGS_STORE 1
#else
namespace eng {
// Completes the type the header only declares, so that the unique_ptr to it can be destroyed in
// this build.
class SettingsStore {};
}  // namespace eng
#endif

namespace app {

AppSettings::AppSettings() = default;
// Defined here because unique_ptr's deleter needs the complete store type.
AppSettings::~AppSettings() = default;

#ifdef LM_HAVE_SETTINGS_STORE
bool AppSettings::open(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path dir = folder.empty() ? eng::SettingsStore::defaultFolder() : folder;
    store_ = eng::SettingsStore::open(dir / eng::SettingsStore::fileName);
    if (!store_) error = "cannot open the settings store in " + dir.string();
    return store_ != nullptr;
}

std::optional<int> AppSettings::get(std::string_view key) const {
    // Asks for the key first, so that an absent key is told apart from a stored 0.
    if (!store_ || !store_->hasKey(key)) return std::nullopt;
    return store_->getInt(key, 0);
}

void AppSettings::set(std::string_view key, int value) {
    if (!store_) return;
    store_->setInt(key, value);
    store_->persist();
}
#else
// Succeeds with nothing to open; store() stays null in this build.
bool AppSettings::open(const std::filesystem::path&, std::string&) { return true; }

std::optional<int> AppSettings::get(std::string_view key) const {
    auto it = memory_.find(key);
    return it == memory_.end() ? std::nullopt : std::optional<int>(it->second);
}

void AppSettings::set(std::string_view key, int value) { memory_.insert_or_assign(std::string(key), value); }
#endif

eng::SettingsStore* AppSettings::store() const { return store_.get(); }

}  // namespace app
