#pragma once
// One SQLite connection to a settings file: opened either to read and write
// it, or only to read it without changing a byte of it or of its -wal and
// -shm files, which is how a file is checked before it is trusted.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/settings_changes.hpp"

namespace eng {

struct OpenedSettingsFile;

class SettingsFile {
  public:
    enum class Failure { None, Damaged, Unavailable };

    // Opens (creating it and its table as needed) path to read and write;
    // fails as Unavailable when the file can be opened but not written.
    static OpenedSettingsFile openForWriting(const std::string& path);
    // Opens an existing path to read only and checks it (PRAGMA quick_check,
    // and a settings table of our shape if there is one); fails as Damaged
    // when the content is wrong.
    static OpenedSettingsFile openForReading(const std::string& path);

    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // The stored value of key, or none; a failing read logs one line.
    std::optional<int> read(std::string_view key) const;
    // Stores changes in one transaction. On failure nothing of them is
    // stored and SQLite's message is given.
    std::optional<std::string> commit(const SettingsChanges& changes);

    struct Connection;  // internal

  private:
    explicit SettingsFile(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
};

struct OpenedSettingsFile {
    std::unique_ptr<SettingsFile> file;  // empty when opening failed
    SettingsFile::Failure failure = SettingsFile::Failure::None;
    std::string reason;  // why it failed, for the log
};

}  // namespace eng
