// A writer process is killed with SIGKILL at random moments while it writes
// and persists; every value it reported as committed must be found afterwards,
// and every transaction, or group of writes, wholly or not at all.
//
// LM_SETTINGS_CRASH_ROUNDS sets the number of kills of the grouped test for a
// longer run (see docs/storage.md).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/log.hpp"
#include "engine/storage/settings_store.hpp"
#include "tests/kill_at_deadline.hpp"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

// What a writer does in each step, and what a whole step looks like on disk.
struct Workload {
    const char* progressKey;  // holds the number of the last committed step
    void (*writeStep)(SettingsStore& store, int step);
    void (*expectWholeStep)(const SettingsStore& store, int step);
};

// Child side: continues the count where the store left it, and reports each
// step on the pipe once it is committed.
[[noreturn]] void writeUntilKilled(const fs::path& file, const Workload& work, int reportFd) {
    auto store = SettingsStore::open(file);
    for (int step = store->getInt(work.progressKey, 0) + 1;; ++step) {
        work.writeStep(*store, step);
        if (write(reportFd, &step, sizeof step) != sizeof step) _exit(1);
    }
}

// Kills a writer `rounds` times, each after a random delay up to maxDelay,
// and checks the file after each kill. The file is in `base`.
void killWriterRepeatedly(const fs::path& base, const Workload& work, int rounds,
                          std::chrono::microseconds maxDelay) {
    const fs::path folder = base / ("lm-settings-crash-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path file = folder / SettingsStore::fileName;

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> killAfter(maxDelay.count() / 30, maxDelay.count());

    int lastReported = 0;
    for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        lastReported = testing_support::forkAndKillAtDeadline(
            [&](int reportFd) { writeUntilKilled(file, work, reportFd); },
            std::chrono::microseconds(killAfter(random)), lastReported);
        ASSERT_GE(lastReported, 0) << "no child process";

        int complaints = 0;
        const int sink = eng::log::addSink([&](eng::log::Level level, std::string_view) {
            if (level != eng::log::Level::Info) ++complaints;
        });
        {
            auto store = SettingsStore::open(file);
            const int step = store->getInt(work.progressKey, 0);
            EXPECT_GE(step, lastReported) << "a reported commit was lost";
            EXPECT_LE(step, lastReported + 1)
                << "at most the one commit the child had no time to report";
            work.expectWholeStep(*store, step);
            // The next child counts on from what is stored, which may be one past its report.
            lastReported = std::max(lastReported, step);
        }
        eng::log::removeSink(sink);
        EXPECT_EQ(complaints, 0) << "the store opened without damage after the kill";
    }
    EXPECT_GT(lastReported, 0) << "the writer never got to commit; the test proved nothing";
    fs::remove_all(folder);
}

TEST(SettingsCrashTest, EveryReportedCommitSurvivesSigkill) {
    // Two keys written between persists.
    const Workload pairs{
        "counter",
        [](SettingsStore& store, int step) {
            store.setInt("counter", step);
            store.setInt("mirror", step);
            store.persist();
        },
        [](const SettingsStore& store, int step) {
            EXPECT_EQ(store.getInt("mirror", 0), step) << "a transaction was split";
        },
    };
    killWriterRepeatedly(fs::temp_directory_path(), pairs, 12, std::chrono::milliseconds(60));
}

TEST(SettingsCrashTest, AGroupOfWritesIsStoredWhollyOrNotAtAll) {
    // Each step is a group of several writes and persists, with a purchase
    // (coins down, a vehicle owned) in a nested group in the middle of it.
    constexpr int keys = 6;
    const Workload groups{
        "round0",
        [](SettingsStore& store, int step) {
            auto group = store.groupWrites();
            for (int k = 0; k < keys; ++k) {
                store.setInt("round" + std::to_string(k), step);
                store.persist();
                if (k != keys / 2) continue;
                auto purchase = store.groupWrites();
                store.setInt("coins", 1'000'000 - step);
                store.persist();
                store.setInt("Vehicle" + std::to_string(step % 8), step);
                store.persist();
            }
        },
        [](const SettingsStore& store, int step) {
            for (int k = 1; k < keys; ++k)
                EXPECT_EQ(store.getInt("round" + std::to_string(k), 0), step)
                    << "part of a group was stored, key " << k;
            if (step == 0) return;
            EXPECT_EQ(store.getInt("coins", 0), 1'000'000 - step) << "part of a group was stored";
            EXPECT_EQ(store.getInt("Vehicle" + std::to_string(step % 8), 0), step)
                << "part of a group was stored";
        },
    };
    const char* chosen = std::getenv("LM_SETTINGS_CRASH_ROUNDS");
    const int rounds = chosen ? std::atoi(chosen) : 200;
    // A kill loses only what the process had not handed to the system, so
    // memory-backed files prove the same as a disk, without a sync per commit
    // (which makes 200 rounds take a minute on a busy disk).
    std::error_code error;
    const fs::path memory = "/dev/shm";
    killWriterRepeatedly(fs::is_directory(memory, error) ? memory : fs::temp_directory_path(),
                         groups, rounds, std::chrono::milliseconds(8));
}

}  // namespace
