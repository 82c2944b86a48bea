#pragma once
// The cement layers' fade-in, counted in steps (frames or physics steps), not seconds.
namespace eng {
class SceneObject;
}

namespace game {

// Alpha added to a cement layer at each step of its fade-in.
inline constexpr float fadeInStep = 0.003f;

// One step of the fade-in of layer's sprite: while its alpha is at most 1 the colour
// becomes (1, 1, 1, alpha + fadeInStep) and this returns true. Once the alpha read
// back exceeds 1 it changes nothing and returns false: the fade-in is over.
bool stepFadeIn(eng::SceneObject& layer);

}  // namespace game
