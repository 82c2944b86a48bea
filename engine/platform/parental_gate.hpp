#pragma once
// A grown-ups' check in front of what a child should not do alone. One rule
// decides what waits for it (asks): a link out of the game and a purchase with
// real money always do; spending coins earned in the game never does, whatever
// is bought with them. The check asks for three digits written as words
// ("seven, two, five") on a keypad of digits, which a child who cannot read
// yet cannot pass; each opening asks new ones. The right three run the
// action; any other three, a cancel or the back key close the check and run
// nothing. Three wrong answers in a row lock the keys for 30 s: a request then
// shows the wait and asks once it is over, so guessing takes a long time.
// Switched off, every action runs at once.
#include <array>
#include <functional>
#include <string>

namespace eng {

// What a request to the gate would do.
enum class GuardedAction {
    OpenLink,            // hands a link to the system: the child leaves the game
    RealMoneyPurchase,   // spends real money
    EarnedCoinPurchase,  // spends coins the child earned by playing
};

class ParentalGate {
  public:
    static constexpr int digitCount = 3;
    static constexpr int wrongAnswersBeforeLockout = 3;
    static constexpr float lockoutSeconds = 30;

    bool enabled = false;

    // The one rule: whether an action of this kind waits for the check.
    bool asks(GuardedAction what) const;

    // Runs action now when the rule does not ask for the check; otherwise opens
    // the check, and runs it once the right digits are typed. One check at a
    // time: a request while one is open is dropped. Run at once, a fault the
    // action throws goes to the caller; run after the check, it is logged and
    // goes no further.
    void confirm(GuardedAction what, std::function<void()> action);

    bool isOpen() const { return open_; }
    // The digits asked, and the question as words: "seven, two, five".
    const std::array<int, digitCount>& digits() const { return digits_; }
    std::string question() const;
    int typedCount() const { return typed_; }

    // A key of the keypad (0 to 9). After the third key the check closes; the
    // action runs when all three were right. Keys do nothing while locked out.
    void press(int digit);
    // Closes the check without running anything: the close control and the
    // back key. A cancel is no answer: it neither counts as wrong nor clears
    // the wrong answers before it.
    void cancel();

    // Wrong answers in a row since the last right one.
    int wrongInARow() const { return wrongInARow_; }
    bool lockedOut() const { return lockedFor_ > 0; }
    float lockoutSecondsLeft() const { return lockedFor_; }
    // The passing of real time (the frame loop's, not the game's, which stands
    // still while the check is up): the lockout runs out on it.
    void advance(float realSeconds);

  private:
    void drawDigits();

    bool open_ = false;
    std::array<int, digitCount> digits_{};
    bool drawn_ = false;  // digits_ holds a draw, which the next one must differ from
    int typed_ = 0;
    bool allRight_ = true;
    int wrongInARow_ = 0;
    float lockedFor_ = 0;
    std::function<void()> action_;
};

}  // namespace eng
