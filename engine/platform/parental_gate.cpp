#include "engine/platform/parental_gate.hpp"

#include <algorithm>

#include "engine/core/random.hpp"
#include "engine/scene/fault.hpp"

namespace eng {

namespace {

constexpr const char* digitWords[] = {"zero", "one", "two",   "three", "four",
                                      "five", "six", "seven", "eight", "nine"};

void runGuarded(const std::function<void()>& action) { guarded(nullptr, "grown-up check", action); }

}  // namespace

bool ParentalGate::asks(GuardedAction what) const {
    // Leaving the game and real money always ask; coins the child earned are its own to spend.
    return enabled && what != GuardedAction::EarnedCoinPurchase;
}

void ParentalGate::confirm(GuardedAction what, std::function<void()> action) {
    if (!action) return;
    if (!asks(what)) {
        action();  // a fault is the caller's, reported under its own name
        return;
    }
    if (open_) return;
    typed_ = 0;
    allRight_ = true;
    action_ = std::move(action);
    open_ = true;
    // While locked out the question waits for the end of the lockout (advance).
    if (!lockedOut()) drawDigits();
}

void ParentalGate::drawDigits() {
    // A new question each time, so digits seen or typed before do not open it again.
    const std::array<int, digitCount> before = digits_;
    do {
        for (int& d : digits_) d = random::range(0, 10);
    } while (drawn_ && digits_ == before);
    drawn_ = true;
    typed_ = 0;
    allRight_ = true;
}

std::string ParentalGate::question() const {
    std::string words;
    for (int d : digits_) words += (words.empty() ? "" : ", ") + std::string(digitWords[d]);
    return words;
}

void ParentalGate::press(int digit) {
    if (!open_ || lockedOut()) return;
    allRight_ = allRight_ && digit == digits_[typed_];
    if (++typed_ < digitCount) return;
    std::function<void()> action = std::move(action_);
    const bool passed = allRight_;
    cancel();
    if (passed) {
        wrongInARow_ = 0;
        runGuarded(action);
    } else if (++wrongInARow_ >= wrongAnswersBeforeLockout) {
        wrongInARow_ = 0;
        lockedFor_ = lockoutSeconds;
    }
}

void ParentalGate::cancel() {
    open_ = false;
    typed_ = 0;
    action_ = nullptr;
}

void ParentalGate::advance(float realSeconds) {
    if (!lockedOut()) return;
    lockedFor_ = std::max(0.f, lockedFor_ - std::max(0.f, realSeconds));
    if (!lockedOut() && open_) drawDigits();
}

}  // namespace eng
