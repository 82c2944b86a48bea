// The log's index left stale by a killed writer: told apart from one a reader
// can use, and a store opened over it reads what the file holds, at once.
#include "engine/storage/log_index.hpp"

#include <sqlite3.h>

#include "settings_fixture.hpp"

namespace {

namespace fs = std::filesystem;

class LogIndexTest : public SettingsStoreTest {
  public:
    void leaveAKilledWriter() {
        open()->setInt("level", 3);
        commitInAKilledWriter("late", 1);
        ASSERT_TRUE(fs::exists(log()) && fs::exists(index()));
    }
    fs::path log() const { return file.string() + "-wal"; }
    fs::path index() const { return file.string() + "-shm"; }
    void overwrite(const fs::path& path, std::size_t at, const std::string& bytes) {
        std::string content = readFile(path);
        content.replace(at, bytes.size(), bytes);
        writeFile(path, content);
    }
};

TEST_F(LogIndexTest, AnIndexIsStaleWhenItDescribesAnotherLog) {
    struct Case {
        const char* name;
        void (*change)(LogIndexTest&);
        bool stale;
    };
    const Case cases[] = {
        {"as the killed writer left them", [](LogIndexTest&) {}, false},
        {"the log started anew: other salts",
         [](LogIndexTest& t) { t.overwrite(t.log(), 16, "saltsalt"); }, true},
        {"the log emptied under an index of its frames",
         [](LogIndexTest& t) { t.writeFile(t.log(), ""); }, true},
        {"a torn index header, which any reader rebuilds",
         [](LogIndexTest& t) {
             t.overwrite(t.log(), 16, "saltsalt");
             t.overwrite(t.index(), 20, "torn");
         },
         false},
        {"no index", [](LogIndexTest& t) { fs::remove(t.index()); }, false},
        {"no log", [](LogIndexTest& t) { fs::remove(t.log()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
        leaveAKilledWriter();
        c.change(*this);
        EXPECT_EQ(eng::logIndexIsStale(file), c.stale);
    }
}

// What a writer killed just after starting its log anew leaves: the file
// checkpointed, a log of only its new header, an index of the old one.
TEST_F(LogIndexTest, AStoreOpensOverAStaleIndexWithWhatTheFileHolds) {
    {
        auto store = open();
        store->setInt("level", 3);
        store->setInt("coins", 120);
    }  // closed: the log folded into the file and removed
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "SELECT * FROM settings", nullptr, nullptr, nullptr);
        _exit(0);  // the index stays, describing an empty log
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::string header(32, '\0');
    header.replace(0, 4, "\x37\x7f\x06\x82");  // a log header's magic number
    header.replace(16, 8, "newsalts");
    writeFile(log(), header);
    ASSERT_TRUE(eng::logIndexIsStale(file));

    ProblemLog problems;
    auto store = open();
    EXPECT_EQ(store->getInt("level", 0), 3);
    EXPECT_EQ(store->getInt("coins", 0), 120);
    store->setInt("level", 4);
    store.reset();
    EXPECT_EQ(open()->getInt("level", 0), 4) << "written through the index the writer rebuilt";
    EXPECT_TRUE(problems.lines.empty()) << ::testing::PrintToString(problems.lines);
}

}  // namespace
