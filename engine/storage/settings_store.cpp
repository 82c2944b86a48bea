#include "engine/storage/settings_store.hpp"

#include <SDL.h>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/storage/damaged_file.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* memoryName = ":memory:";
constexpr int busyTimeoutMs = 1000;  // another process of the game holding the file briefly

constexpr const char* schemaSql =
    "CREATE TABLE IF NOT EXISTS settings("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value INTEGER NOT NULL"
    ") STRICT, WITHOUT ROWID";

// WAL with synchronous=FULL: each commit is appended to the log and synced
// before COMMIT returns, so it survives a killed process and a power cut alike.
constexpr const char* durabilitySql = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL";

struct DatabaseClose {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Leaves a statement ready for its next use however the step went.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

// The open file and its prepared statements. An empty db means no storage at
// all: reads give defaults and writes are dropped.
struct SettingsConnection {
    Database db;  // first, so the statements are finalised before it closes
    Statement begin, commit, select, upsert, remove, removeAll;
    std::string name;  // the file, for log lines

    std::optional<int> read(std::string_view key) const;
    void write(std::string_view key, int value);
    void erase(std::string_view key);
    void eraseAll();
    void commitOpen();

  private:
    bool change(sqlite3_stmt* statement);
    void logFailure(const std::string& what) const;
};

void SettingsConnection::logFailure(const std::string& what) const {
    log::warning("settings: cannot " + what + " in " + name + ": " + sqlite3_errmsg(db.get()));
}

std::optional<int> SettingsConnection::read(std::string_view key) const {
    if (!db) return std::nullopt;
    ResetOnExit reset{select.get()};
    bindKey(select.get(), key);
    const int result = sqlite3_step(select.get());
    if (result == SQLITE_ROW) return sqlite3_column_int(select.get(), 0);
    if (result != SQLITE_DONE) logFailure("read \"" + std::string(key) + "\"");
    return std::nullopt;
}

// Runs a bound write inside the open transaction, beginning one when none is open.
bool SettingsConnection::change(sqlite3_stmt* statement) {
    ResetOnExit reset{statement};
    if (sqlite3_get_autocommit(db.get())) {
        ResetOnExit resetBegin{begin.get()};
        if (sqlite3_step(begin.get()) != SQLITE_DONE) return false;
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

void SettingsConnection::write(std::string_view key, int value) {
    if (!db) return;
    bindKey(upsert.get(), key);
    sqlite3_bind_int(upsert.get(), 2, value);
    if (!change(upsert.get())) logFailure("write \"" + std::string(key) + "\"");
}

void SettingsConnection::erase(std::string_view key) {
    if (!db) return;
    bindKey(remove.get(), key);
    if (!change(remove.get())) logFailure("delete \"" + std::string(key) + "\"");
}

void SettingsConnection::eraseAll() {
    if (db && !change(removeAll.get())) logFailure("delete all settings");
}

void SettingsConnection::commitOpen() {
    if (!db || sqlite3_get_autocommit(db.get())) return;
    ResetOnExit reset{commit.get()};
    if (sqlite3_step(commit.get()) != SQLITE_DONE) logFailure("commit");
}

namespace {

enum class OpenFailure { None, Damaged, Unavailable };

struct Opened {
    std::unique_ptr<SettingsConnection> connection;
    OpenFailure failure = OpenFailure::None;
    std::string reason;
};

// Damage lies in the file's content; anything else (permissions, a full
// disk, a lock) is about reaching it, and the file is left alone.
OpenFailure classify(int result) {
    switch (result & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a settings table of another shape: our statements do not fit it
            return OpenFailure::Damaged;
        default:
            return OpenFailure::Unavailable;
    }
}

Opened failed(sqlite3* db, int result) {
    return {nullptr, classify(result), db ? sqlite3_errmsg(db) : sqlite3_errstr(result)};
}

// PRAGMA quick_check's first line: "ok" for a sound file.
int quickCheck(sqlite3* db, std::string& verdict) {
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    Statement check(raw);
    if (result != SQLITE_OK) return result;
    result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) return result;
    const unsigned char* text = sqlite3_column_text(check.get(), 0);
    if (!text) return SQLITE_NOMEM;
    verdict = reinterpret_cast<const char*>(text);
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // it goes into a single log line
    return SQLITE_OK;
}

Opened openConnection(const std::string& name) {
    auto connection = std::make_unique<SettingsConnection>();
    connection->name = name;
    sqlite3* raw = nullptr;
    int result =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection->db.reset(raw);  // closed on every path, also when opening failed
    sqlite3* db = raw;
    if (result != SQLITE_OK) return failed(db, result);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    std::string verdict;
    if ((result = quickCheck(db, verdict)) != SQLITE_OK) return failed(db, result);
    if (verdict != "ok") return {nullptr, OpenFailure::Damaged, "quick_check: " + verdict};
    if ((result = sqlite3_exec(db, schemaSql, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(db, result);

    const std::pair<Statement*, const char*> statements[] = {
        {&connection->begin, "BEGIN IMMEDIATE"},
        {&connection->commit, "COMMIT"},
        {&connection->select, "SELECT value FROM settings WHERE key = ?1"},
        {&connection->upsert,
         "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
         "excluded.value"},
        {&connection->remove, "DELETE FROM settings WHERE key = ?1"},
        {&connection->removeAll, "DELETE FROM settings"},
    };
    for (auto [statement, sql] : statements) {
        sqlite3_stmt* prepared = nullptr;
        result = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        statement->reset(prepared);
        if (result != SQLITE_OK) return failed(db, result);
    }
    // Only now that the file is known to be ours may its journal mode change.
    if ((result = sqlite3_exec(db, durabilitySql, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(db, result);
    return {std::move(connection), OpenFailure::None, {}};
}

// The last resort: settings live for this run only.
std::unique_ptr<SettingsConnection> openInMemory(const std::string& why) {
    Opened opened = openConnection(memoryName);
    if (opened.connection) {
        log::warning("settings: " + why + "; keeping settings in memory for this run");
        return std::move(opened.connection);
    }
    log::error("settings: " + why + ", and no in-memory store either (" + opened.reason +
               "); settings are not kept");
    return std::make_unique<SettingsConnection>();
}

std::unique_ptr<SettingsConnection> openFile(const fs::path& given) {
    // Absolute, so SQLite never reads a name beginning with "file:" as a URI with options.
    std::error_code error;
    const fs::path file = fs::absolute(given, error);
    if (error) return openInMemory("cannot locate " + given.string() + ": " + error.message());
    fs::create_directories(file.parent_path(), error);
    if (error)
        return openInMemory("cannot create the folder " + file.parent_path().string() + ": " +
                            error.message());

    Opened opened = openConnection(file.string());
    if (opened.failure == OpenFailure::Damaged) {
        const std::optional<fs::path> moved = moveAsideDamaged(file);
        if (!moved)
            return openInMemory(file.string() + " is damaged (" + opened.reason +
                                ") and cannot be moved aside");
        log::warning("settings: " + file.string() + " was damaged (" + opened.reason +
                     "); moved it to " + moved->string() + " and started on defaults");
        opened = openConnection(file.string());
    }
    if (!opened.connection)
        return openInMemory("cannot open " + file.string() + ": " + opened.reason);
    return std::move(opened.connection);
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const fs::path& file) {
    return std::unique_ptr<SettingsStore>(new SettingsStore(openFile(file)));
}

fs::path SettingsStore::defaultFolder(const char* organisation, const char* application) {
    char* folder = SDL_GetPrefPath(organisation, application);
    if (!folder) {
        log::warning(std::string("settings: no preference folder (") + SDL_GetError() +
                     "); using the current folder");
        return ".";
    }
    fs::path path = folder;
    SDL_free(folder);
    return path;
}

SettingsStore::SettingsStore(std::unique_ptr<SettingsConnection> connection)
    : connection_(std::move(connection)) {}

SettingsStore::~SettingsStore() { persist(); }

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    return connection_->read(key).value_or(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const {
    return connection_->read(key).has_value();
}

void SettingsStore::setInt(std::string_view key, int value) { connection_->write(key, value); }

void SettingsStore::deleteKey(std::string_view key) { connection_->erase(key); }

void SettingsStore::deleteAll() { connection_->eraseAll(); }

void SettingsStore::persist() { connection_->commitOpen(); }

}  // namespace eng
