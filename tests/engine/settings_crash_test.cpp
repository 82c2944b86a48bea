// A writer process is killed with SIGKILL at random moments while it writes
// and persists; every value it reported as committed must be found afterwards.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "engine/core/log.hpp"
#include "engine/storage/settings_store.hpp"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

// Child side: continues the count where the store left it, writing two keys in
// one transaction, and reports each value on the pipe once persist() returned.
[[noreturn]] void writeUntilKilled(const fs::path& file, int reportFd) {
    auto store = SettingsStore::open(file);
    for (int value = store->getInt("counter", 0) + 1;; ++value) {
        store->setInt("counter", value);
        store->setInt("mirror", value);
        store->persist();
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(1);
    }
}

// Parent side: reads reports until the deadline, kills the child, then takes
// whatever reports were still in the pipe. Gives the last reported value.
int killAtDeadline(pid_t child, int reportFd, std::chrono::milliseconds after, int lastReported) {
    const auto deadline = std::chrono::steady_clock::now() + after;
    int value = 0;
    for (auto now = std::chrono::steady_clock::now(); now < deadline;
         now = std::chrono::steady_clock::now()) {
        pollfd ready{reportFd, POLLIN, 0};
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        if (poll(&ready, 1, static_cast<int>(wait) + 1) <= 0) continue;
        if (read(reportFd, &value, sizeof value) != sizeof value) break;
        lastReported = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(reportFd, &value, sizeof value) == sizeof value) lastReported = value;
    return lastReported;
}

TEST(SettingsCrashTest, EveryReportedCommitSurvivesSigkill) {
    const fs::path folder =
        fs::temp_directory_path() / ("lm-settings-crash-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path file = folder / SettingsStore::fileName;

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(2, 60);

    int lastReported = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeUntilKilled(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        lastReported = killAtDeadline(child, pipeFds[0],
                                      std::chrono::milliseconds(killAfterMs(random)), lastReported);
        close(pipeFds[0]);

        int complaints = 0;
        const int sink = eng::log::addSink([&](eng::log::Level level, std::string_view) {
            if (level != eng::log::Level::Info) ++complaints;
        });
        {
            auto store = SettingsStore::open(file);
            const int counter = store->getInt("counter", 0);
            EXPECT_GE(counter, lastReported) << "a reported commit was lost";
            EXPECT_LE(counter, lastReported + 1)
                << "at most the one commit the child had no time to report";
            EXPECT_EQ(store->getInt("mirror", 0), counter) << "a transaction was split";
            // The next child counts on from what is stored, which may be one past its report.
            lastReported = std::max(lastReported, counter);
        }
        eng::log::removeSink(sink);
        EXPECT_EQ(complaints, 0) << "the store opened without damage after the kill";
    }
    EXPECT_GT(lastReported, 0) << "the writer never got to commit; the test proved nothing";
    fs::remove_all(folder);
}

}  // namespace
