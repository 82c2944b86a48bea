#pragma once
// Trigger physics on a fixed step of 0.02 s of game time. Each step first
// collects which pairs began or go on overlapping, then delivers trigger-enter
// (pairs that began) and trigger-stay (every 3D pair that overlaps, one that
// began just after its enter), so a reaction that moves, deactivates or
// destroys objects cannot break the step.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/scene/handle.hpp"

namespace eng {

class Collider;
class SceneTree;

class Physics {
  public:
    static constexpr float fixedStep = 0.02f;  // seconds of game time
    // Most steps in one frame (a second of game time); a frame that has
    // accumulated more, under a huge time scale, drops the rest.
    static constexpr int maxStepsPerFrame = 50;

    explicit Physics(SceneTree& tree) : tree_(tree) {}

    // Runs as many fixed steps as the scaled frame time has accumulated.
    void simulate(float scaledDeltaSeconds);
    // One fixed step.
    void step();
    // Forgets the overlapping pairs (scene loads); the steps keep following game time.
    void clear();
    long stepCount() const { return steps_; }

  private:
    SceneTree& tree_;
    // Every collider in scene order, rebuilt when the tree changes.
    std::vector<Ref<Collider>> all_;
    std::uint64_t allVersion_ = 0;
    double accumulated_ = 0;
    long steps_ = 0;
    // Overlapping pairs from the previous step, as handle (index, generation) keys.
    std::set<std::pair<std::uint64_t, std::uint64_t>> overlapping_;
};

}  // namespace eng
