#pragma once
// The grown-ups' check on the screen layer: the game's dialog card over a
// shade that keeps every press from the game, the question in words, a slot
// per digit that fills as keys are typed, a keypad of the ten digits and a
// close control that cancels. While the keys are locked out after wrong
// answers it shows, in their place, how long until they answer again.
#include <array>

namespace eng {

class ParentalGate;
class SceneObject;
class SceneTree;
class TextLabel;

class GatePanel {
  public:
    // Builds the panel, hidden, into tree; its keys and close control act on gate.
    GatePanel(SceneTree& tree, ParentalGate& gate);

    // Shows the panel while the check is open, laid out for a screen screenWidth world units wide.
    void show(float screenWidth);
    bool up() const;
    // The key of a digit while the panel asks, or the close control while it is up.
    const SceneObject* key(int digit) const;
    const SceneObject* closeControl() const;

  private:
    ParentalGate& gate_;
    SceneObject* panel_;
    SceneObject* shade_;
    SceneObject* asking_;
    SceneObject* waiting_;
    TextLabel* question_;
    TextLabel* wait_;
    std::array<TextLabel*, 3> slots_{};
    std::array<SceneObject*, 10> keys_{};
    SceneObject* close_;
};

}  // namespace eng
