#pragma once
// What the settings store tests share: a fresh folder per test, file helpers,
// and a capture of the warnings and errors the store logs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/storage/settings_store.hpp"
#include "tests/log_capture.hpp"

// The warnings and errors the store logs.
struct ProblemLog : test_support::LogCapture {
    ProblemLog() : LogCapture(Keep::Problems) {}
};

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("lm-settings-" + std::to_string(getpid()) + "-" + test->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / eng::SettingsStore::fileName;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::unique_ptr<eng::SettingsStore> open() { return eng::SettingsStore::open(file); }

    // Leaves the file as a writer killed just after one more commit leaves it:
    // the commit only in the -wal, indexed by the -shm.
    void commitInAKilledWriter(const std::string& key, int value) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = open();
            store->setInt(key, value);
            store->persist();
            _exit(0);  // no destructor runs: the log and its index stay
        }
        int status = 0;
        waitpid(child, &status, 0);
    }

    static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The damaged files moved aside in the folder, without their journal files.
    std::vector<std::filesystem::path> movedAside() const {
        std::vector<std::filesystem::path> moved;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos &&
                name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
                moved.push_back(entry.path());
        }
        return moved;
    }

    std::filesystem::path folder, file;
};
