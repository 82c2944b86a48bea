#include "engine/runtime/gate_panel.hpp"

#include <cmath>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/platform/parental_gate.hpp"
#include "engine/runtime/layer_objects.hpp"
#include "engine/runtime/layer_palette.hpp"

namespace eng {

namespace {
constexpr Color questionColour{0.69f, 0.25f, 0.16f, 1};  // brick red: the words to read
// Keys and the close control at least 1.3 units across: 48 CSS pixels on a
// phone held sideways (390 pixels for the screen's 10 units).
constexpr float keySide = 1.3f, keyStep = 1.5f;
constexpr float keyRows[] = {-0.7f, -2.15f};
constexpr const char* filledSlot = "\u25cf";
}  // namespace

GatePanel::GatePanel(SceneTree& tree, ParentalGate& gate) : gate_(gate) {
    static_assert(std::tuple_size_v<decltype(slots_)> == ParentalGate::digitCount);
    using namespace layer;
    panel_ = &group(tree, nullptr, "GrownUpCheck");
    shade_ = &picture(tree, *panel_, "Shade", "", {0, 0}, {1, screenHeight}, 20, shade).object();
    stillSurface(*shade_, {1, screenHeight});
    picture(tree, *panel_, "Card", "sprites/panel.svg", {0, 0}, {9, 6}, 21);
    text(tree, *panel_, "Title", "For grown-ups", {0, 2.4f}, 0.55f, 22, white);
    // The question and its keys, hidden while the keys are locked out.
    asking_ = &group(tree, panel_, "Asking");
    text(tree, *asking_, "Message", "Type these numbers:", {0, 1.55f}, 0.4f, 22, outline);
    question_ = &text(tree, *asking_, "Question", "", {0, 0.98f}, 0.5f, 22, questionColour);
    for (int i = 0; i < ParentalGate::digitCount; ++i) {
        Vec2 at{(i - 1) * 0.85f, 0.2f};
        picture(tree, *asking_, "Slot", "sprites/keypad-key.svg", at, {0.6f, 0.6f}, 22);
        slots_[i] = &text(tree, *asking_, "Typed", "", at + Vec2(0, 0.03f), 0.32f, 23, outline);
    }
    // After too many wrong answers: how long until the keys answer again.
    waiting_ = &group(tree, panel_, "Waiting");
    text(tree, *waiting_, "Message", "Too many tries.", {0, 1.0f}, 0.5f, 22, outline);
    wait_ = &text(tree, *waiting_, "Wait", "", {0, -0.2f}, 0.5f, 22, questionColour);
    for (int d = 0; d < 10; ++d) {
        int place = (d + 9) % 10;  // 1 to 5 on the top row, 6 to 9 and 0 below
        Vec2 at{(place % 5 - 2) * keyStep, keyRows[place / 5]};
        keys_[d] = &control(tree, *asking_, "Key" + std::to_string(d), "sprites/keypad-key.svg", at,
                            {keySide, keySide}, 22, [this, d] { gate_.press(d); });
        text(tree, *keys_[d], "Digit", std::to_string(d), {0, 0.05f}, 0.6f, 23, outline);
    }
    close_ = &control(tree, *panel_, "Close", "sprites/button-close.svg", {4.0f, 2.55f},
                      {keySide, keySide}, 24, [this] { gate_.cancel(); });
    panel_->setActive(false);
}

void GatePanel::show(float screenWidth) {
    panel_->setActive(gate_.isOpen());
    if (!gate_.isOpen()) return;
    shade_->get<Sprite>()->size.x = screenWidth;
    shade_->get<Collider2D>()->size.x = screenWidth;
    const bool waiting = gate_.lockedOut();
    asking_->setActive(!waiting);
    waiting_->setActive(waiting);
    if (waiting) {
        const int seconds = static_cast<int>(std::ceil(gate_.lockoutSecondsLeft()));
        wait_->text = "Try again in " + std::to_string(seconds) + " s";
        return;
    }
    question_->text = gate_.question();
    for (int i = 0; i < ParentalGate::digitCount; ++i)
        slots_[i]->text = i < gate_.typedCount() ? filledSlot : "";
}

bool GatePanel::up() const { return panel_->activeSelf(); }

const SceneObject* GatePanel::key(int digit) const {
    return up() && asking_->activeSelf() && digit >= 0 && digit < 10 ? keys_[digit] : nullptr;
}

const SceneObject* GatePanel::closeControl() const { return up() ? close_ : nullptr; }

}  // namespace eng
