#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/storage/damaged_file.hpp"
#include "settings_fixture.hpp"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

TEST_F(SettingsStoreTest, MissingKeyReadsAsTheCallersDefault) {
    auto store = open();
    EXPECT_EQ(store->getInt("level", 1), 1);
    EXPECT_EQ(store->getInt("coins", -7), -7);
    EXPECT_FALSE(store->hasKey("level"));
}

TEST_F(SettingsStoreTest, ReadsBackWhatWasWrittenOverTheWholeRange) {
    auto store = open();
    for (int value : {0, 1, -1, 250, INT_MAX, INT_MIN}) {
        store->setInt("coins", value);
        // The default differs from each value in the list, so a lost write cannot pass for a
        // stored one.
        EXPECT_EQ(store->getInt("coins", 12345), value);
        EXPECT_TRUE(store->hasKey("coins"));
    }
    store->setInt("level", 3);
    EXPECT_EQ(store->getInt("coins", 0), INT_MIN) << "writing one key leaves the others alone";
}

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    struct Case {
        const char* name;
        bool persistBeforeClose;
    };
    for (const Case& c : {Case{"persisted", true}, Case{"closed without persist", false}}) {
        SCOPED_TRACE(c.name);
        // Without this the second case could pass on the values the first one left. The stores of
        // the previous round are closed by now.
        fs::remove(file);
        {
            auto store = open();
            store->setInt("score", 42);
            store->setInt("level", 0);
            if (c.persistBeforeClose) store->persist();
        }
        auto store = open();
        EXPECT_EQ(store->getInt("score", -1), 42);
        // A stored 0 must come back as 0: the default of 1 would show if zero were treated as
        // missing.
        EXPECT_EQ(store->getInt("level", 1), 0);
    }
}

TEST_F(SettingsStoreTest, WritesStayInTheOpenTransactionUntilPersist) {
    auto writer = open();
    writer->setInt("coins", 10);
    writer->persist();
    writer->setInt("coins", 20);
    writer->setInt("ads", 1);

    // A second reader sees what a crash would leave: only what was committed.
    EXPECT_EQ(open()->getInt("coins", -1), 10);
    EXPECT_FALSE(open()->hasKey("ads"));

    writer->persist();
    auto reader = open();
    EXPECT_EQ(reader->getInt("coins", -1), 20);
    EXPECT_EQ(reader->getInt("ads", -1), 1);
}

TEST_F(SettingsStoreTest, DeleteAllClearsEveryKey) {
    {
        auto store = open();
        for (const char* key : {"israte", "level", "NO_OF_TIMES_PLAYED", "Vehicle1"})
            store->setInt(key, 5);
        store->persist();
        // The deletion is pending until the next persist(), yet the reads that follow must already
        // see it, as they do pending writes.
        store->deleteAll();
        EXPECT_FALSE(store->hasKey("level"));
        EXPECT_EQ(store->getInt("Vehicle1", 0), 0);
        store->persist();
    }
    auto store = open();
    for (const char* key : {"israte", "level", "NO_OF_TIMES_PLAYED", "Vehicle1"})
        EXPECT_FALSE(store->hasKey(key)) << key;
    store->setInt("level", 2);
    EXPECT_EQ(store->getInt("level", 1), 2) << "the store is usable after clearing";
}

TEST_F(SettingsStoreTest, DeleteKeyRemovesOnlyThatKey) {
    {
        auto store = open();
        store->setInt("Vehicle1", 1);
        store->setInt("Vehicle2", 1);
        store->persist();
        store->deleteKey("Vehicle1");
        // Deleting a key that does not exist must neither fail nor disturb the pending deletion of
        // Vehicle1.
        store->deleteKey("never-written");
        store->persist();
    }
    auto store = open();
    EXPECT_FALSE(store->hasKey("Vehicle1"));
    EXPECT_EQ(store->getInt("Vehicle1", -1), -1);
    EXPECT_EQ(store->getInt("Vehicle2", -1), 1);
}

TEST_F(SettingsStoreTest, KeysAreStoredLiterally) {
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE settings; --",
        "x' OR '1'='1",
        "%",
        "_",
        "a%",
        "abc",
        "with spaces",
        "",
        "ключ",
        "key\nline",
    };
    {
        auto store = open();
        // Each key gets its own value, from 100 for the first to 111 for the twelfth, so two keys
        // taken for one another show up as a wrong number.
        for (std::size_t i = 0; i < keys.size(); ++i)
            store->setInt(keys[i], static_cast<int>(i) + 100);
    }
    auto store = open();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->getInt(keys[i], -1), static_cast<int>(i) + 100)
            << "key [" << keys[i] << "]";
    EXPECT_FALSE(store->hasKey("a")) << "wildcards match nothing but themselves";
    // Pasted into a statement, this key would make a condition that is true for each row, and the
    // deletion would take abc with it.
    store->deleteKey("x' OR '1'='1");
    EXPECT_TRUE(store->hasKey("abc")) << "a key that reads like a condition deletes only itself";
}

// A file written by another program holds values the store never writes: a
// 64-bit integer (the schema's INTEGER is 64-bit), and, in a table of the same
// shape made without STRICT, fractions, text and blobs. Each reads as the
// nearest 32-bit integer, or as not stored, with one warning per key.
TEST_F(SettingsStoreTest, AValueBeyondA32BitIntegerReadsAsTheNearestOneWithOneWarning) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT "
                           "NULL) WITHOUT ROWID;"
                           "INSERT INTO settings VALUES('huge', 4294967296), ('tiny', -4294967296),"
                           "('half', 2.5), ('fraction', -7.4), ('vast', 1e300), ('text', 'ten'),"
                           "('blob', x'00ff'), ('fine', 2147483647)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    test_support::LogCapture log(test_support::LogCapture::Keep::Problems);
    auto store = open();
    const struct {
        const char* key;
        int read;  // -1: not stored, the default
        const char* warning;
    } cases[] = {
        {"huge", 2147483647, "holds 4294967296, beyond a 32-bit integer; read as 2147483647"},
        {"tiny", -2147483647 - 1,
         "holds -4294967296, beyond a 32-bit integer; read as -2147483648"},
        {"half", 3, "holds 2.5, not a whole number; read as 3"},
        {"fraction", -7, "holds -7.4000000000000004, not a whole number; read as -7"},
        {"vast", 2147483647,
         "holds 1.0000000000000001e+300, not a whole number; read as 2147483647"},
        {"text", -1, "holds something that is not a number; read as not stored"},
        {"blob", -1, "holds something that is not a number; read as not stored"},
        {"fine", 2147483647, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key, -1), c.read);
        EXPECT_EQ(store->getInt(c.key, -1), c.read) << "the same on every read";
        const std::string expected = std::string("settings: \"") + c.key + "\" in " +
                                     file.string() + " " + (c.warning ? c.warning : "");
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), expected), c.warning ? 1 : 0)
            << (log.lines.empty() ? "" : log.lines.back());
    }
    EXPECT_EQ(log.lines.size(), 7u) << "one warning per key, however often it is read";
}

TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsOnDefaults) {
    const auto garbage = [&] { writeFile(file, std::string(3000, '\x5a') + "not a database"); };
    const auto brokenPages = [&] {
        {
            auto store = open();
            for (int i = 0; i < 500; ++i) store->setInt("key" + std::to_string(i), i);
        }
        std::string bytes = readFile(file);
        ASSERT_GT(bytes.size(), 8192u);
        for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
        writeFile(file, bytes);
    };
    const auto otherShape = [&] {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE settings(name TEXT, v INTEGER)", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"garbage bytes", garbage},
        {"broken pages", brokenPages},
        {"a settings table of another shape", otherShape}};

    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        damage();
        const std::string damagedBytes = readFile(file);

        ProblemLog log;
        auto store = open();
        const std::vector<fs::path> moved = movedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(std::regex_match(moved[0].filename().string(),
                                     std::regex(R"(settings\.db\.damaged-\d{8}T\d{6}Z)")))
            << moved[0];
        EXPECT_TRUE(readFile(moved[0]) == damagedBytes) << "the damaged file is kept as it was";
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(moved[0].string()), std::string::npos) << log.lines[0];

        EXPECT_EQ(store->getInt("key3", -1), -1);
        store->setInt("level", 4);
        store.reset();
        EXPECT_EQ(open()->getInt("level", 1), 4) << "the fresh file keeps values";
        EXPECT_EQ(log.lines.size(), 1u) << "the fresh file opens without complaint";
    }
}

TEST_F(SettingsStoreTest, JournalFilesMoveWithTheDamagedFile) {
    // A log left beside the fresh file would be replayed into it.
    const char* suffixes[] = {"", "-wal", "-shm", "-journal"};
    // Each file's content names its suffix, so a file moved to the wrong name is noticed. The
    // empty suffix stands for the settings file itself.
    for (const char* suffix : suffixes)
        writeFile(file.string() + suffix, std::string("bytes of ") + suffix);

    const std::optional<fs::path> moved = eng::moveAsideDamaged(file);
    ASSERT_TRUE(moved);
    for (const char* suffix : suffixes) {
        EXPECT_FALSE(fs::exists(file.string() + suffix)) << suffix;
        EXPECT_EQ(readFile(moved->string() + suffix), std::string("bytes of ") + suffix);
    }
}

TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideWithItsLogExactlyAsFound) {
    // A file of many keys, then a writer killed after one more commit: that
    // commit lives only in the -wal, indexed by the -shm.
    {
        auto store = open();
        for (int i = 0; i < 500; ++i) store->setInt("key" + std::to_string(i), i);
    }
    commitInAKilledWriter("late", 1);
    const char* suffixes[] = {"", "-wal", "-shm"};
    for (const char* suffix : suffixes) ASSERT_TRUE(fs::exists(file.string() + suffix)) << suffix;
    std::string bytes = readFile(file);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    writeFile(file, bytes);
    std::vector<std::size_t> found;
    for (const char* suffix : suffixes)
        found.push_back(std::hash<std::string>{}(readFile(file.string() + suffix)));

    ProblemLog log;
    auto store = open();
    const std::vector<fs::path> moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    for (std::size_t i = 0; i < std::size(suffixes); ++i)
        EXPECT_EQ(std::hash<std::string>{}(readFile(moved[0].string() + suffixes[i])), found[i])
            << "settings.db" << suffixes[i]
            << " was changed by the check (a checkpoint folds the log into the file)";
    EXPECT_FALSE(store->hasKey("late"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SettingsStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    ProblemLog log;
    writeFile(file,
              "first damaged file, long enough to be read as a header..........................");
    open();
    writeFile(file,
              "second damaged file, long enough to be read as a header.........................");
    open();
    EXPECT_EQ(movedAside().size(), 2u);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SettingsStoreTest, MissingFoldersAreCreated) {
    file = folder / "a" / "b" / "c" / SettingsStore::fileName;
    {
        ProblemLog log;
        auto store = open();
        store->setInt("coins", 250);
        store->persist();
        EXPECT_TRUE(log.lines.empty());
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(open()->getInt("coins", 0), 250);
}

TEST_F(SettingsStoreTest, AFileNameThatReadsLikeAnSqliteUriIsJustAName) {
    const fs::path previous = fs::current_path();
    // The name has to be relative to begin with "file:", so the test works from inside its folder.
    // Read as a URI, mode=memory would give a database that vanishes on closing: the second open
    // would read 0 and no file would exist.
    fs::current_path(folder);
    const fs::path name = "file:settings.db?mode=memory";
    SettingsStore::open(name)->setInt("coins", 9);
    EXPECT_EQ(SettingsStore::open(name)->getInt("coins", 0), 9);
    // Restored before the final check, as the working folder belongs to the whole process and
    // TearDown() removes this one.
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_regular_file(folder / name));
}

TEST_F(SettingsStoreTest, UnreachableFileFallsBackToMemoryWithOneLogLine) {
    const auto parentIsAFile = [&] {
        writeFile(folder / "plain", "x");
        return folder / "plain" / SettingsStore::fileName;
    };
    const auto fileIsAFolder = [&] {
        fs::create_directories(file);
        return file;
    };
    const std::pair<const char*, std::function<fs::path()>> cases[] = {
        {"parent is a file", parentIsAFile}, {"file is a folder", fileIsAFolder}};

    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        const fs::path target = prepare();
        ProblemLog log;
        auto store = SettingsStore::open(target);
        ASSERT_TRUE(store);
        EXPECT_EQ(log.lines.size(), 1u);
        store->setInt("level", 3);
        store->persist();
        EXPECT_EQ(store->getInt("level", 1), 3) << "the run goes on with an in-memory store";
        EXPECT_TRUE(movedAside().empty())
            << "nothing is moved aside for a file that cannot be reached";
    }
}

TEST_F(SettingsStoreTest, DefaultFolderIsThePlatformPreferenceFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. The pointer is
    // afterwards used only to tell whether the variable was set, so that an unset one is unset
    // again and not left empty.
    const std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    const fs::path preferences = SettingsStore::defaultFolder("LittleMason", "little-mason");
    previous ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    // Resolving both sides makes two spellings of one folder equal, for instance when the
    // temporary folder is reached through a symbolic link.
    EXPECT_EQ(fs::weakly_canonical(preferences),
              fs::weakly_canonical(folder / "LittleMason" / "little-mason"));
    // SetUp() made only the empty outer folder, so defaultFolder() must have created the two
    // levels below it.
    EXPECT_TRUE(fs::is_directory(preferences));
}

}  // namespace
