#pragma once
// Preferences: the stored progress of the game (highest unlocked level, coin
// balance, two rating flags, the remove-ads flag, a score). One process-wide
// instance, created on the first use of Instance(); it mirrors six integer keys
// of the settings store. It reads them when it is created and again whenever
// the store has taken a write since (through the world's settings, a play
// script's `setting`), and every setter writes all six back and persists them
// before it returns, so the store always holds what the instance holds.
//
// The store it mirrors is the world's, bound in one place with it
// (preferences_binding.hpp): the app when it opens the store, tests with one
// of their own.
//
// The coin balance stays within 0 to maxCoins: a balance set outside is
// stored as the nearest end, so rewards saturate instead of wrapping. A
// stored level below 1 or a balance out of range (a damaged or hand-edited
// file) reads as the nearest sound value, with one log line.
//
//     Preferences& p = Preferences::Instance();
//     p.Coins(Preferences::coinsPlus(p.Coins(), 50));   // a reward, saturating
#include <cstdint>
#include <memory>
#include <optional>

namespace eng {
class SettingsStore;
class World;
}  // namespace eng

namespace game {

class Preferences {
  public:
    // The single instance; the first call creates it and reads the store.
    static Preferences& Instance();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Highest unlocked level, from 1: levels 1 to Level are playable.
    int Level() const { return follow()._level; }
    void Level(int value);
    int Coins() const { return follow()._coins; }
    void Coins(int value);  // stored within 0 to maxCoins
    // The most coins a balance holds: six digits, as every coin label shows.
    static constexpr int maxCoins = 999'999;
    // balance + amount, without overflow, within 0 to maxCoins.
    static int coinsPlus(int balance, std::int64_t amount);
    int RateUs() const { return follow()._rateUs; }
    void RateUs(int value);
    int isRate() const { return follow()._isRate; }
    void isRate(int value);
    int RemoveAds() const { return follow()._ads; }
    void RemoveAds(int value);
    int Score() const { return follow()._score; }
    void Score(int value);

    // Empties the whole settings store (every key, not only these six), persists,
    // and reads the defaults back.
    void Reset();

  private:
    friend void useSettingsStore(eng::World* world, eng::SettingsStore* store);

    Preferences() = default;
    // The instance, read again first when the store has changed since it last looked.
    const Preferences& follow() const;
    // Reads the six keys, each with its default.
    void Load();
    // Writes all six keys and persists the store.
    void Save();
    // Stores one field and saves.
    void set(int& field, int value);

    static std::unique_ptr<Preferences> _instance;
    static eng::SettingsStore* store_;  // the store mirrored; none: values live in memory only
    std::uint64_t seen_ = 0;            // the store's change count when last read or written
    // The unsound stored values last told of, so each is told once, however often it is read.
    std::optional<int> unsoundLevel_, unsoundCoins_;

    int _level = 1;
    int _coins = 0;
    int _rateUs = 1;
    int _ads = 0;
    int _isRate = 0;
    int _score = 0;
};

}  // namespace game
