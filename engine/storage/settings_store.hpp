#pragma once
// The persistent settings store: 32-bit integers under text keys, kept in an
// SQLite file. Writes go into an open transaction; persist() commits it, and
// a committed value survives the process being killed or the power failing.
// Nothing here throws: a failing operation logs one line and the store goes on
// (reads give the caller's default). See docs/storage.md.
//
//     auto store = SettingsStore::open(SettingsStore::defaultFolder("Studio", "game") /
//     SettingsStore::fileName); store->setInt("coins", store->getInt("coins", 0) + 10);
//     store->persist();
#include <filesystem>
#include <memory>
#include <string_view>

namespace eng {

struct SettingsConnection;  // the open file; internal

class SettingsStore {
  public:
    static constexpr const char* fileName = "settings.db";

    // Opens (creating folders and file as needed) the store in `file`; a damaged file is moved
    // aside.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file);
    // The platform's preference folder of an application, where fileName belongs.
    static std::filesystem::path defaultFolder(const char* organisation, const char* application);

    // Persists what is still uncommitted, then closes the file.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The value stored under key, or defaultValue when there is none.
    int getInt(std::string_view key, int defaultValue) const;
    // Stores value under key (uncommitted until persist).
    void setInt(std::string_view key, int value);
    // Whether a value is stored under key.
    bool hasKey(std::string_view key) const;
    // Removes key and its value (uncommitted until persist).
    void deleteKey(std::string_view key);
    // Removes every key (uncommitted until persist).
    void deleteAll();
    // Commits every write made since the last persist.
    void persist();

  private:
    explicit SettingsStore(std::unique_ptr<SettingsConnection> connection);
    std::unique_ptr<SettingsConnection> connection_;
};

}  // namespace eng
