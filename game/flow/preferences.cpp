#include "game/flow/preferences.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.hpp"
#include "engine/runtime/world.hpp"
#include "engine/storage/settings_store.hpp"
#include "game/flow/preferences_binding.hpp"

namespace game {

namespace {

// Keys and the defaults read when a key is missing.
constexpr const char* isRateKey = "israte";
constexpr const char* levelKey = "level";
constexpr const char* coinsKey = "coins";
constexpr const char* rateUsKey = "rateUs";
constexpr const char* adsKey = "ads";
constexpr const char* scoreKey = "score";

constexpr int isRateDefault = 0;
// Level counts from 1, so an empty store still leaves the first level playable.
constexpr int levelDefault = 1;
constexpr int coinsDefault = 0;
constexpr int rateUsDefault = 1;
constexpr int adsDefault = 0;
constexpr int scoreDefault = 0;

}  // namespace

std::unique_ptr<Preferences> Preferences::_instance;
eng::SettingsStore* Preferences::store_ = nullptr;

Preferences& Preferences::Instance() {
    if (!_instance) {
        std::unique_ptr<Preferences> created(new Preferences());
        // Loading comes before publishing: if it throws, _instance stays empty and the next call
        // tries again.
        created->Load();
        _instance = std::move(created);
    }
    return *_instance;
}

void useSettingsStore(eng::World* world, eng::SettingsStore* store) {
    if (world) world->settings = store;
    Preferences::store_ = store;
    if (Preferences::_instance) Preferences::_instance->Load();
}

const Preferences& Preferences::follow() const {
    if (store_ && store_->changeCount() != seen_) const_cast<Preferences*>(this)->Load();
    return *this;
}

void Preferences::Level(int value) { set(_level, value); }
void Preferences::Coins(int value) { set(_coins, coinsPlus(0, value)); }

int Preferences::coinsPlus(int balance, std::int64_t amount) {
    // Any amount past 2^40 either way saturates all the same; clamping it first keeps the
    // sum within 64 bits.
    constexpr std::int64_t far = std::int64_t{1} << 40;
    amount = std::clamp(amount, -far, far);
    return static_cast<int>(std::clamp<std::int64_t>(balance + amount, 0, maxCoins));
}

void Preferences::RateUs(int value) { set(_rateUs, value); }
void Preferences::isRate(int value) { set(_isRate, value); }
void Preferences::RemoveAds(int value) { set(_ads, value); }
void Preferences::Score(int value) { set(_score, value); }

void Preferences::set(int& field, int value) {
    field = value;
    Save();
}

void Preferences::Reset() {
    if (store_) {
        store_->deleteAll();
        store_->persist();
    }
    // With the keys gone each read falls back to its default; with no store bound the defaults
    // come back just the same.
    Load();
}

void Preferences::Load() {
    auto read = [](const char* key, int defaultValue) {
        return store_ ? store_->getInt(key, defaultValue) : defaultValue;
    };
    // A stored value the game cannot work with reads as the nearest one it can, told once.
    auto within = [](const char* key, int value, int low, int high, std::optional<int>& told) {
        const int sound = std::clamp(value, low, high);
        if (sound != value && told != value)
            eng::log::warning("preferences: stored " + std::string(key) + " " +
                              std::to_string(value) + " is outside " + std::to_string(low) +
                              " to " + std::to_string(high) + "; read as " + std::to_string(sound));
        told = sound != value ? std::optional<int>(value) : std::nullopt;
        return sound;
    };
    _isRate = read(isRateKey, isRateDefault);
    _level = within(levelKey, read(levelKey, levelDefault), 1, std::numeric_limits<int>::max(),
                    unsoundLevel_);
    _coins = within(coinsKey, read(coinsKey, coinsDefault), 0, maxCoins, unsoundCoins_);
    _rateUs = read(rateUsKey, rateUsDefault);
    _ads = read(adsKey, adsDefault);
    _score = read(scoreKey, scoreDefault);
    seen_ = store_ ? store_->changeCount() : 0;
}

void Preferences::Save() {
    if (!store_) return;
    store_->setInt(isRateKey, _isRate);
    store_->setInt(levelKey, _level);
    store_->setInt(coinsKey, _coins);
    store_->setInt(rateUsKey, _rateUs);
    store_->setInt(adsKey, _ads);
    store_->setInt(scoreKey, _score);
    store_->persist();
    seen_ = store_->changeCount();
}

}  // namespace game
