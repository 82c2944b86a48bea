// Settings writes plus persist, beside the same work done with bare SQLite on
// the same kind of file (same folder, WAL with synchronous=FULL, same table
// and statements). The difference is what the store itself costs.
// The argument is the number of keys written per commit (6 is what the
// stored preferences write on every change). LM_BENCH_DIR picks the folder
// (default: the system's temporary folder), e.g. a tmpfs to leave out the disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/settings_store.hpp"

namespace fs = std::filesystem;

namespace {

const char* const keys[] = {"israte", "level", "coins", "rateUs", "ads", "score"};

fs::path freshFolder(const std::string& name) {
    const char* chosen = std::getenv("LM_BENCH_DIR");
    const fs::path folder = (chosen ? fs::path(chosen) : fs::temp_directory_path()) /
                            ("lm-bench-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void BM_SettingsStoreWriteAndPersist(benchmark::State& state) {
    const fs::path folder = freshFolder("store");
    {
        auto store = eng::SettingsStore::open(folder / eng::SettingsStore::fileName);
        const int keyCount = static_cast<int>(state.range(0));
        int value = 0;
        for (auto _ : state) {
            ++value;
            for (int k = 0; k < keyCount; ++k) store->setInt(keys[k], value);
            store->persist();
        }
    }
    fs::remove_all(folder);
}

void step(sqlite3_stmt* statement) {
    sqlite3_step(statement);
    sqlite3_reset(statement);
}

void BM_BareSqliteUpsertAndCommit(benchmark::State& state) {
    const fs::path folder = freshFolder("bare");
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / "bare.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                 "STRICT, WITHOUT ROWID;"
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *begin = nullptr, *upsert = nullptr, *commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);

    const int keyCount = static_cast<int>(state.range(0));
    int value = 0;
    for (auto _ : state) {
        ++value;
        step(begin);
        for (int k = 0; k < keyCount; ++k) {
            sqlite3_bind_text(upsert, 1, keys[k], -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(upsert, 2, value);
            step(upsert);
        }
        step(commit);
    }
    for (sqlite3_stmt* statement : {begin, upsert, commit}) sqlite3_finalize(statement);
    sqlite3_close(db);
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_SettingsStoreWriteAndPersist)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSqliteUpsertAndCommit)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
