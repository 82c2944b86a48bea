/*
 * Asks for random digits as words and holds an action until they have been typed. confirm draws
 * the digits and stores the action; press compares key by key and settles the outcome on the last
 * one.
 */
#include "engine/platform/parental_gate.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/fault.hpp"

namespace eng {

namespace {

constexpr const char* digitWords[] = {"zero", "one", "two",   "three", "four",
                                      "five", "six", "seven", "eight", "nine"};

void runGuarded(const std::function<void()>& action) { guarded(nullptr, "grown-up check", action); }

}  // namespace

void ParentalGate::confirm(std::function<void()> action) {
    if (!action) return;
    if (!enabled) {
        runGuarded(action);
        return;
    }
    if (open_) return;
    // Each digit indexes digitWords, so it must stay within 0 to 9.
    for (int& d : digits_) d = random::range(0, 10);
    typed_ = 0;
    allRight_ = true;
    action_ = std::move(action);
    open_ = true;
}

std::string ParentalGate::question() const {
    std::string words;
    for (int d : digits_) words += (words.empty() ? "" : ", ") + std::string(digitWords[d]);
    return words;
}

void ParentalGate::press(int digit) {
    if (!open_) return;
    // One wrong key spoils the attempt, but the check stays open until the last key.
    allRight_ = allRight_ && digit == digits_[typed_];
    if (++typed_ < digitCount) return;
    // Moved out first because cancel clears action_. Closing before the run lets the action itself
    // open a new check through confirm.
    std::function<void()> action = std::move(action_);
    bool passed = allRight_;
    cancel();
    if (passed) runGuarded(action);
}

void ParentalGate::cancel() {
    open_ = false;
    typed_ = 0;
    action_ = nullptr;
}

}  // namespace eng
