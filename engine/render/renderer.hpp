#pragma once
// Draws the world through SDL's renderer, created either on a window
// (accelerated, vsync) or on an offscreen surface; both share one drawing path,
// so a screenshot shows what a player sees. The picture has a fixed logical
// size and keeps its proportions on any window (letterbox).
#include <filesystem>
#include <memory>

#include "engine/core/math.hpp"

struct SDL_Window;

namespace eng {

class Input;
class SceneTree;

class Renderer {
  public:
    virtual ~Renderer() = default;
    // A window of the given size (logical picture logicalW x logicalH).
    static std::unique_ptr<Renderer> createWindowed(const char* title, int logicalW, int logicalH);
    // An offscreen picture; needs no video device.
    static std::unique_ptr<Renderer> createOffscreen(int logicalW, int logicalH);

    // Draws the world as its main camera sees it, then over, when given, as
    // its own camera sees it (over the world, not cleared), and presents.
    virtual void draw(const SceneTree& tree, const SceneTree* over = nullptr) = 0;
    // Writes the last drawn picture as PNG; false (and a log line) when it cannot.
    virtual bool screenshot(const std::filesystem::path& file) = 0;
    // The folder that sprite paths are relative to ("content" unless set);
    // paths that leave it are refused.
    virtual void setContentRoot(const std::filesystem::path& root) = 0;
    // What the pointer carries is drawn above everything else (nullptr: nothing is).
    virtual void setInput(const Input* input) = 0;
    virtual Vec2 logicalSize() const = 0;
    // The window, or nullptr offscreen.
    virtual SDL_Window* window() const = 0;
};

}  // namespace eng
