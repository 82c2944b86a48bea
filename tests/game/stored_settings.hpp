#pragma once
// A settings store of its own for one test, in a fresh folder, bound to the
// world and to Preferences. restart() closes and reopens the file and forgets
// the run's game state, as quitting and starting the game again would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/world.hpp"
#include "engine/storage/settings_store.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/preferences_binding.hpp"

namespace game_test {

class StoredSettings {
  public:
    explicit StoredSettings(eng::World* world = nullptr) : world_(world) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lm-game-settings-" + std::to_string(getpid()) + "-" + test->name());
        std::filesystem::remove_all(folder_);
        open();
        game::GameManager::Instance().IsGameStart = false;
    }
    ~StoredSettings() {
        close();
        game::GameManager::Instance().IsGameStart = false;
        std::filesystem::remove_all(folder_);
    }
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    eng::SettingsStore& store() { return *store_; }

    // What another reader of the file sees: only what was persisted (what a
    // killed process leaves behind).
    int committed(const std::string& key, int defaultValue) const {
        return eng::SettingsStore::open(folder_ / eng::SettingsStore::fileName)
            ->getInt(key, defaultValue);
    }

    void restart() {
        close();
        open();
        game::GameManager::Instance().IsGameStart = false;
    }

  private:
    void open() {
        store_ = eng::SettingsStore::open(folder_ / eng::SettingsStore::fileName);
        game::useSettingsStore(world_, store_.get());
    }
    void close() {
        game::useSettingsStore(world_, nullptr);
        store_.reset();
    }

    eng::World* world_;
    std::filesystem::path folder_;
    std::unique_ptr<eng::SettingsStore> store_;
};

}  // namespace game_test
