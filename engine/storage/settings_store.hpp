#pragma once
// The persistent settings store: 32-bit integers under text keys, kept in an
// SQLite file. Writes are held by the store; persist() commits them in one
// transaction, and a committed value survives the process being killed or the
// power failing. A file that cannot be written is still read, and the run's
// changes are kept in memory until it can be. Nothing here throws: a failing
// operation logs one line and the store goes on. See docs/storage.md.
//
//     auto store = SettingsStore::open(SettingsStore::defaultFolder("Studio", "game") /
//     SettingsStore::fileName); store->setInt("coins", store->getInt("coins", 0) + 10);
//     store->persist();
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace eng {

struct SettingsState;  // internal

class SettingsStore {
  public:
    static constexpr const char* fileName = "settings.db";

    // Keeps the writes made while it lives together: see groupWrites(). Ends
    // with its scope; it must end before its store.
    class [[nodiscard]] WriteGroup {
      public:
        WriteGroup(WriteGroup&& other) noexcept;
        WriteGroup& operator=(WriteGroup&& other) noexcept;
        WriteGroup(const WriteGroup&) = delete;
        WriteGroup& operator=(const WriteGroup&) = delete;
        ~WriteGroup();

      private:
        friend class SettingsStore;
        explicit WriteGroup(SettingsStore& store) : store_(&store) {}
        void end();
        SettingsStore* store_;  // none once moved from
    };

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
    // How many writes (sets and deletes) the store has taken since it opened:
    // a reader that keeps a copy of some values reads them again when it changes.
    std::uint64_t changeCount() const;

    // Called after each commit that reached the file, for a platform that
    // must copy the file somewhere to keep it (the browser's storage).
    void onCommitted(std::function<void()> callback);

    // Writes made while a group is alive reach the disk together or not at all; persist() inside it
    // is deferred to the end of the outermost group. Groups nest.
    [[nodiscard]] SettingsStore::WriteGroup groupWrites();

  private:
    explicit SettingsStore(std::unique_ptr<SettingsState> state);
    void endGroup();
    std::unique_ptr<SettingsState> state_;
};

}  // namespace eng
