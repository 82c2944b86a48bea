#include "engine/render/renderer.hpp"

namespace eng {
// Placeholder until the drawing path lands.
std::unique_ptr<Renderer> Renderer::createWindowed(const char*, int, int) { return nullptr; }
std::unique_ptr<Renderer> Renderer::createOffscreen(int, int) { return nullptr; }
}  // namespace eng
