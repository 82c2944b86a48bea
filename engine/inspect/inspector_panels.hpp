#pragma once
// The inspector's window, drawn with Dear ImGui inside a frame of it: the
// time, the live reload's fault, the scene tree with its name filter, the
// selected object and the log, one collapsing section each; and, on request,
// the colliders' outlines with the hit order under the pointer.
#include "engine/core/math.hpp"

namespace eng {

class Inspector;

// logicalSize: the game's picture size, which ImGui's display shows letterboxed;
// pointer: the game's pointer in it.
void drawInspectorPanels(Inspector& inspector, Vec2 logicalSize, Vec2 pointer);

}  // namespace eng
