// A headless run (a play script, the monkey) that gets SIGTERM or SIGINT ends
// cleanly: its settings store closed, so the store's log is folded into the
// file and removed, and the exit status 128 + the signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/settings_store.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

struct StopCase {
    const char* name;
    int signal;
    std::vector<std::string> run;  // the game's options, before --data-dir
    bool writes;                   // the run writes to its store before it is stopped
};

class StopSignal : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, EndsTheHeadlessRunWithTheStoreClosedAnd128PlusTheSignal) {
    const StopCase& c = GetParam();
    const fs::path dir = testing_support::scratchFolder(std::string("stop-") + c.name);
    std::ofstream(dir / "long.play") << "setting coins 5\nwait 36000\n";
    const fs::path store = dir / "data" / eng::SettingsStore::fileName;
    std::vector<std::string> args{LM_GAME_BINARY};
    for (const std::string& a : c.run)
        args.push_back(a == "SCRIPT" ? (dir / "long.play").string() : a);
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The terminal stays quiet: the run's own lines go nowhere.
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // Once the store is open and the run has played a while, stop it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(store) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const bool written = fs::exists(fs::path(store.string() + "-wal"));
    kill(child, c.signal);
    // A run that ignores the signal is killed after 10 s, and fails.
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 1000 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the run went on after the signal";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    EXPECT_TRUE(fs::exists(store));
    EXPECT_EQ(written, c.writes) << "the run had written to the store when it was stopped";
    EXPECT_FALSE(fs::exists(fs::path(store.string() + "-wal")))
        << "the store was not closed: its log is still there";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StopSignal,
    ::testing::Values(StopCase{"MonkeyTerm", SIGTERM, {"--monkey", "100000000"}, true},
                      StopCase{"MonkeyInt", SIGINT, {"--monkey", "100000000"}, true},
                      StopCase{"ScriptTerm", SIGTERM, {"--headless", "--script", "SCRIPT"}, true},
                      StopCase{"ScriptInt", SIGINT, {"--headless", "--script", "SCRIPT"}, true},
                      StopCase{"HeadlessGameTerm", SIGTERM, {"--headless"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
