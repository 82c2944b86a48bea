#pragma once
// Steps every particle emitter of the tree by the frame's game time (so a
// time scale of 0 freezes them), whether or not anything is drawn.

namespace eng {

class SceneTree;

class ParticleSystem {
  public:
    // Simulates each enabled emitter on an active object.
    void update(SceneTree& tree, float scaledSeconds);
};

}  // namespace eng
