#pragma once
// The animation system: each frame (after the tweens) it moves every playing
// animation of the tree on by the frame's game time.

namespace eng {

class SceneTree;

class AnimationSystem {
  public:
    void update(SceneTree& tree, float scaledSeconds);
};

}  // namespace eng
