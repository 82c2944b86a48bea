#include "engine/storage/settings_file.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/storage/log_index.hpp"

namespace eng {
namespace {

constexpr int busyTimeoutMs = 1000;  // another process of the game holding the file briefly

constexpr const char* schemaSql =
    "CREATE TABLE IF NOT EXISTS settings("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value INTEGER NOT NULL"
    ") STRICT, WITHOUT ROWID";

// WAL with synchronous=FULL: each commit is appended to the log and synced
// before COMMIT returns, so it survives a killed process and a power cut alike.
constexpr const char* durabilitySql = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL";

constexpr const char* selectSql = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* upsertSql =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "excluded.value";
constexpr const char* removeSql = "DELETE FROM settings WHERE key = ?1";

// Read-only openings. With an -shm beside the file, readonly_shm has SQLite
// read the log through a private copy of its index instead of writing to the
// -shm; without one there is no log in use, and immutable reads the file
// alone, creating nothing beside it. Neither can checkpoint on closing.
constexpr const char* readThroughIndex = "mode=ro&readonly_shm=1";
constexpr const char* readFileAlone = "immutable=1";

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

bool stepDone(sqlite3_stmt* statement) {
    ResetOnExit reset{statement};
    return sqlite3_step(statement) == SQLITE_DONE;
}

void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

int prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* prepared = nullptr;
    const int result =
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement.reset(prepared);
    return result;
}

// Damage lies in the file's content; anything else (permissions, a full
// disk, a lock) is about reaching it, and the file is left alone.
SettingsFile::Failure classify(int result) {
    switch (result & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a settings table of another shape: our statements do not fit it
            return SettingsFile::Failure::Damaged;
        default:
            return SettingsFile::Failure::Unavailable;
    }
}

OpenedSettingsFile failed(sqlite3* db, int result) {
    return {nullptr, classify(result), db ? sqlite3_errmsg(db) : sqlite3_errstr(result)};
}

OpenedSettingsFile unavailable(std::string reason) {
    return {nullptr, SettingsFile::Failure::Unavailable, std::move(reason)};
}

// PRAGMA quick_check's first line: "ok" for a sound file.
int quickCheck(sqlite3* db, std::string& verdict) {
    Statement check;
    int result = prepare(db, "PRAGMA quick_check", check);
    if (result != SQLITE_OK) return result;
    result = sqlite3_step(check.get());
    if (result != SQLITE_ROW) return result;
    const unsigned char* text = sqlite3_column_text(check.get(), 0);
    if (!text) return SQLITE_NOMEM;
    verdict = reinterpret_cast<const char*>(text);
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // it goes into a single log line
    return SQLITE_OK;
}

int hasSettingsTable(sqlite3* db, bool& found) {
    Statement query;
    int result = prepare(
        db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", query);
    if (result != SQLITE_OK) return result;
    result = sqlite3_step(query.get());
    found = result == SQLITE_ROW;
    return result == SQLITE_ROW || result == SQLITE_DONE ? SQLITE_OK : result;
}

// A URI naming path exactly, whatever characters it holds, with our options only.
std::string fileUri(const std::string& path, const char* options) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + options;
}

}  // namespace

// The open file and its prepared statements. A file opened for reading has
// only select, and none while it holds no settings table.
struct SettingsFile::Connection {
    Database db;  // first, so the statements are finalised before it closes
    Statement begin, commit, rollback, select, upsert, remove, removeAll;
    std::string name;                                // the file, for log lines
    std::set<std::string, std::less<>> unsoundKeys;  // keys whose stored value was warned about
};

namespace {

// The value of the row select stands on, as a 32-bit integer. A file written
// by another program (or a table of our shape but not STRICT) may hold a
// 64-bit integer, a fraction, text or a blob: each reads as the nearest
// integer (text and blobs as no value), with one warning per key.
std::optional<int> storedInt(sqlite3_stmt* select, std::string_view key,
                             SettingsFile::Connection& c) {
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    std::optional<int> value;
    std::string held;
    switch (sqlite3_column_type(select, 0)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 stored = sqlite3_column_int64(select, 0);
            value = static_cast<int>(std::clamp<sqlite3_int64>(stored, low, high));
            if (stored == *value) return value;
            held = std::to_string(stored) + ", beyond a 32-bit integer";
            break;
        }
        case SQLITE_FLOAT: {
            const double stored = sqlite3_column_double(select, 0);
            value = std::isnan(stored)
                        ? 0
                        : static_cast<int>(std::round(std::clamp(stored, low, high)));
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", stored);
            held = std::string(text) + ", not a whole number";
            break;
        }
        default:
            held = "something that is not a number";
            break;
    }
    if (c.unsoundKeys.emplace(key).second)
        log::warning("settings: \"" + std::string(key) + "\" in " + c.name + " holds " + held +
                     "; read as " + (value ? std::to_string(*value) : "not stored"));
    return value;
}

}  // namespace

SettingsFile::SettingsFile(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SettingsFile::~SettingsFile() = default;

OpenedSettingsFile SettingsFile::openForWriting(const std::string& path) {
    auto connection = std::make_unique<Connection>();
    connection->name = path;
    sqlite3* db = nullptr;
    int result =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection->db.reset(db);  // closed on every path, also when opening failed
    if (result != SQLITE_OK) return failed(db, result);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // SQLite falls back to reading a file it may not write.
    if (sqlite3_db_readonly(db, "main") == 1) return unavailable("the file is read-only");

    if ((result = sqlite3_exec(db, schemaSql, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return unavailable(sqlite3_errmsg(db));
    const std::pair<Statement*, const char*> statements[] = {
        {&connection->begin, "BEGIN IMMEDIATE"},
        {&connection->commit, "COMMIT"},
        {&connection->rollback, "ROLLBACK"},
        {&connection->select, selectSql},
        {&connection->upsert, upsertSql},
        {&connection->remove, removeSql},
        {&connection->removeAll, "DELETE FROM settings"},
    };
    for (auto [statement, sql] : statements)
        if ((result = prepare(db, sql, *statement)) != SQLITE_OK)
            return unavailable(sqlite3_errmsg(db));
    if ((result = sqlite3_exec(db, durabilitySql, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return unavailable(sqlite3_errmsg(db));
    return {
        std::unique_ptr<SettingsFile>(new SettingsFile(std::move(connection))), Failure::None, {}};
}

namespace {

struct ReadConnection {
    Database db;
    Statement select;
};

// Opens path read-only with the given URI options and checks it.
OpenedSettingsFile openReadOnly(const std::string& path, const char* options,
                                ReadConnection& opened) {
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(fileUri(path, options).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    opened.db.reset(db);
    if (result != SQLITE_OK) return failed(db, result);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    std::string verdict;
    if ((result = quickCheck(db, verdict)) != SQLITE_OK) return failed(db, result);
    if (verdict != "ok")
        return {nullptr, SettingsFile::Failure::Damaged, "quick_check: " + verdict};
    bool tableFound = false;
    if ((result = hasSettingsTable(db, tableFound)) != SQLITE_OK) return failed(db, result);
    if (!tableFound) return {};  // the writer creates it
    // Writes are never run here, but preparing them proves the table's shape.
    Statement upsert, remove;
    const std::pair<Statement*, const char*> statements[] = {
        {&opened.select, selectSql}, {&upsert, upsertSql}, {&remove, removeSql}};
    for (auto [statement, sql] : statements)
        if ((result = prepare(db, sql, *statement)) != SQLITE_OK) return failed(db, result);
    return {};
}

}  // namespace

OpenedSettingsFile SettingsFile::openForReading(const std::string& path) {
    std::error_code error;
    // A stale index would hold the reader ten seconds and then fail: the file
    // alone is checked instead, and the writer that opens next rebuilds the
    // index and reads the log.
    const bool indexed = std::filesystem::exists(path + "-shm", error) && !logIndexIsStale(path);
    ReadConnection read;
    OpenedSettingsFile opened =
        openReadOnly(path, indexed ? readThroughIndex : readFileAlone, read);
    // An -shm that cannot be read at all still leaves the file itself.
    if (indexed && opened.failure == Failure::Unavailable)
        opened = openReadOnly(path, readFileAlone, read = {});
    if (opened.failure != Failure::None) return opened;

    auto connection = std::make_unique<Connection>();
    connection->name = path;
    connection->db = std::move(read.db);
    connection->select = std::move(read.select);
    return {
        std::unique_ptr<SettingsFile>(new SettingsFile(std::move(connection))), Failure::None, {}};
}

std::optional<int> SettingsFile::read(std::string_view key) const {
    sqlite3_stmt* select = connection_->select.get();
    if (!select) return std::nullopt;
    ResetOnExit reset{select};
    bindKey(select, key);
    const int result = sqlite3_step(select);
    if (result == SQLITE_ROW) return storedInt(select, key, *connection_);
    if (result != SQLITE_DONE)
        log::warning("settings: cannot read \"" + std::string(key) + "\" in " + connection_->name +
                     ": " + sqlite3_errmsg(connection_->db.get()));
    return std::nullopt;
}

std::optional<std::string> SettingsFile::commit(const SettingsChanges& changes) {
    Connection& c = *connection_;
    bool stored = stepDone(c.begin.get()) && (!changes.eraseAll || stepDone(c.removeAll.get()));
    for (auto change = changes.keys.begin(); stored && change != changes.keys.end(); ++change) {
        const auto& [key, value] = *change;
        sqlite3_stmt* statement = value ? c.upsert.get() : c.remove.get();
        bindKey(statement, key);
        if (value) sqlite3_bind_int(statement, 2, *value);
        stored = stepDone(statement);
    }
    if (stored && stepDone(c.commit.get())) return std::nullopt;
    std::string message = sqlite3_errmsg(c.db.get());
    // A failed COMMIT (a busy file, say) can leave the transaction open.
    if (!sqlite3_get_autocommit(c.db.get())) stepDone(c.rollback.get());
    return message;
}

}  // namespace eng
