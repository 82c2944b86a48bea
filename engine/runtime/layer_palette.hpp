#pragma once
// The colours the screen layer's cards share with the game's dialogs.
#include "engine/core/math.hpp"

namespace eng::layer {

inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color outline{0.23f, 0.165f, 0.125f, 1};  // the dark brown of every outline
inline constexpr Color steel{0.53f, 0.59f, 0.64f, 1};      // the test adverts' own colour
inline constexpr Color steelDark{0.36f, 0.42f, 0.47f, 1};
inline constexpr Color shade{0.1f, 0.08f, 0.05f, 0.55f};  // behind a dialog
inline constexpr float screenHeight = 10;                 // world units the layer's camera shows

}  // namespace eng::layer
