// A settings file that can be read but not written: its values are still
// read, the run's changes are kept in memory, and they are stored once the
// file takes writes again. Also commits that fail in the middle of a run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "settings_fixture.hpp"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

// Root passes every permission check. Under root the scope runs as "nobody",
// owning the test's folder, so that permissions bite as they do for a player.
class AsOrdinaryUser {
  public:
    // Does nothing for a process that is not root: switched_ stays false and the destructor leaves
    // the ids alone. For root, the folder and its contents are handed over before the switch,
    // because chown needs the privilege that seteuid gives up. As their owner, the ordinary user
    // can still change modes, which the tests do while this object lives.
    explicit AsOrdinaryUser(const fs::path& folder) {
        if (geteuid() != 0) return;
        chown(folder.c_str(), nobody, nobody);
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            chown(entry.path().c_str(), nobody, nobody);
        switched_ = seteuid(nobody) == 0;
        EXPECT_TRUE(switched_)
            << "cannot run as an ordinary user; the permissions below do not bite";
    }
    ~AsOrdinaryUser() {
        if (switched_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

  private:
    static constexpr uid_t nobody = 65534;
    bool switched_ = false;
};

// Files cannot grow while it lives: every write past a file's end fails, as
// on a full disk (SQLite sees a failing write either way).
class NoRoomToGrow {
  public:
    // Lowers only the soft limit. An ordinary user may raise that again up to the untouched hard
    // limit, so lift() also works under AsOrdinaryUser. The limit and the ignored signal hold for
    // the whole process, not for one store.
    NoRoomToGrow() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousSignal_ =
            signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomToGrow() { lift(); }
    // May be called early by a test and again by the destructor; only the first call restores
    // anything. The limit goes back before the signal handling, so no write can meet the zero
    // limit while SIGXFSZ has its previous, possibly fatal, action.
    void lift() {
        if (lifted_) return;
        lifted_ = true;
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousSignal_);
    }

  private:
    rlimit saved_{};
    sighandler_t previousSignal_ = SIG_DFL;
    bool lifted_ = false;
};

void setMode(const fs::path& path, fs::perms mode) {
    fs::permissions(path, mode, fs::perm_options::replace);
}

constexpr fs::perms readOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms writable = readOnly | fs::perms::owner_write;
// Execute permission on a folder is what lets a path through it be opened. A read-only folder
// keeps it, so the file inside can still be read while no new file, such as a journal, can be
// created beside it.
constexpr fs::perms enterable =
    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

class SettingsFallbackTest : public SettingsStoreTest {
  protected:
    // What the last run stored.
    void storeLastRun() {
        // No persist() is needed: closing the store at the end of this function commits what is
        // pending.
        auto store = open();
        store->setInt("coins", 250);
        store->setInt("Vehicle2", 1);
    }
};

TEST_F(SettingsFallbackTest, AFileThatCannotBeWrittenIsReadAndTakesWritesOnceItCan) {
    struct Fault {
        const char* name;
        std::function<void()> impose, lift;
    };
    std::optional<NoRoomToGrow> noRoom;
    const Fault faults[] = {
        {"read-only file", [&] { setMode(file, readOnly); }, [&] { setMode(file, writable); }},
        {"read-only folder", [&] { setMode(folder, readOnly | enterable); },
         [&] { setMode(folder, writable | enterable); }},
        {"read-only file and folder, as on a read-only mount",
         [&] {
             setMode(file, readOnly);
             setMode(folder, readOnly | enterable);
         },
         [&] {
             setMode(folder, writable | enterable);
             setMode(file, writable);
         }},
        {"no room on the disk", [&] { noRoom.emplace(); }, [&] { noRoom.reset(); }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        storeLastRun();
        const std::string lastRun = readFile(file);
        {
            AsOrdinaryUser user(folder);
            fault.impose();
            ProblemLog log;
            auto store = open();
            EXPECT_EQ(store->getInt("coins", 0), 250) << "the stored values are read, not defaults";
            EXPECT_EQ(store->getInt("Vehicle2", 0), 1);
            EXPECT_EQ(log.lines.size(), 1u);
            const std::string said = log.lines.empty() ? "" : log.lines[0];
            EXPECT_NE(said.find(file.string() + " can be read but not written"), std::string::npos)
                << said;

            store->setInt("coins", 100);
            store->deleteKey("Vehicle2");
            store->persist();
            EXPECT_EQ(store->getInt("coins", 0), 100)
                << "the run's changes are read back from memory";
            EXPECT_FALSE(store->hasKey("Vehicle2"));
            EXPECT_TRUE(readFile(file) == lastRun) << "the file is left as it was";

            fault.lift();
            store->setInt("level", 3);
            store->persist();
            store.reset();
            EXPECT_EQ(log.lines.size(), 1u) << "writes resume without complaint";
        }
        auto store = open();
        EXPECT_EQ(store->getInt("coins", 0), 100) << "a change made while the file was read-only";
        EXPECT_FALSE(store->hasKey("Vehicle2"));
        EXPECT_EQ(store->getInt("level", 1), 3);
    }
}

TEST_F(SettingsFallbackTest, ChangesThatWereNeverStoredAreNamedAtClosing) {
    storeLastRun();
    AsOrdinaryUser user(folder);
    setMode(file, readOnly);
    ProblemLog log;
    {
        auto store = open();
        store->setInt("coins", 90);
        store->setInt("Vehicle4", 1);
        store->persist();
    }
    setMode(file, writable);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("not stored in " + file.string() + ": \"Vehicle4\", \"coins\""),
              std::string::npos)
        << log.lines[1];
    EXPECT_EQ(open()->getInt("coins", 0), 250);
}

TEST_F(SettingsFallbackTest, ACommitThatFailsKeepsItsWritesAndNamesThem) {
    auto store = open();
    store->setInt("coins", 10);
    store->persist();

    ProblemLog log;
    NoRoomToGrow noRoom;
    {
        auto purchase = store->groupWrites();
        store->setInt("coins", 5);
        store->setInt("Vehicle3", 1);
        store->persist();
    }
    ASSERT_EQ(log.lines.size(), 1u);
    for (const char* part : {"cannot commit to ", "\"coins\"", "\"Vehicle3\""})
        EXPECT_NE(log.lines[0].find(part), std::string::npos) << part << " in " << log.lines[0];
    EXPECT_EQ(store->getInt("coins", 0), 5)
        << "the store goes on with the writes it could not store";
    store->persist();
    EXPECT_EQ(log.lines.size(), 1u) << "one line for a run of failing commits";

    noRoom.lift();
    {
        auto other = open();
        EXPECT_EQ(other->getInt("coins", 0), 10) << "none of the failed group reached the file";
        EXPECT_FALSE(other->hasKey("Vehicle3"));
    }
    store->persist();
    store.reset();
    EXPECT_EQ(log.lines.size(), 1u);
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("coins", 0), 5);
    EXPECT_EQ(reopened->getInt("Vehicle3", 0), 1);
}

}  // namespace
