#pragma once
// A grown-ups' check in front of what a child should not do alone: leaving the
// game by a link, or spending on a purchase. It asks for three digits written
// as words ("seven, two, five") on a keypad of digits, which a child who cannot
// read yet cannot pass. The right three run the action; any other three, or a
// cancel, close the check and run nothing. Switched off, every action runs at
// once.
#include <array>
#include <functional>
#include <string>

namespace eng {

class ParentalGate {
  public:
    static constexpr int digitCount = 3;

    bool enabled = false;

    // Runs action now when the gate is off; otherwise opens the check, and runs
    // it once the right digits are typed. One check at a time: a request while
    // one is open is dropped. A fault the action throws is logged, never passed on.
    void confirm(std::function<void()> action);

    bool isOpen() const { return open_; }
    // The digits asked, and the question as words: "seven, two, five".
    const std::array<int, digitCount>& digits() const { return digits_; }
    std::string question() const;
    int typedCount() const { return typed_; }

    // A key of the keypad (0 to 9). After the third key the check closes; the
    // action runs when all three were right.
    void press(int digit);
    // Closes the check without running anything.
    void cancel();

  private:
    bool open_ = false;
    std::array<int, digitCount> digits_{};
    int typed_ = 0;
    bool allRight_ = true;
    std::function<void()> action_;
};

}  // namespace eng
