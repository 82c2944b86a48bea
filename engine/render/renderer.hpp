#pragma once
// Draws the world through SDL's renderer, created either on a window
// (accelerated, vsync) or on an offscreen surface; both share one drawing path,
// so a screenshot shows what a player sees. The picture has a fixed logical
// size and keeps its proportions on any window (letterbox).
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

class Input;
class SceneTree;

// What is painted over the picture, across the whole output, just before it
// is presented: a tool's windows.
class RenderOverlay {
  public:
    virtual ~RenderOverlay() = default;
    virtual void paint(SDL_Renderer* renderer) = 0;
};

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
    // Starts making, in the background, the pictures the tree would draw now,
    // inactive objects included (a scene just built and switched to), in place
    // of those still waiting to be made for what was to be drawn before.
    virtual void prepare(const SceneTree& tree) = 0;
    // Starts what can be made of these assets' pictures before the scene
    // naming them is built (files read and checked, bitmaps whole); other
    // assets are passed over. For a scene about to be switched to.
    virtual void prepareAssets(const std::vector<std::string>& assets) = 0;
    // The same for a scene the player is likely to go to later: the work is
    // queued behind the pictures the next draw asks for, so it never delays them.
    virtual void prepareAssetsAhead(const std::vector<std::string>& assets) = 0;
    // Pictures asked for, by a prepare or by a draw, that are not finished yet.
    virtual std::size_t picturesPending() const = 0;
    // Where no threads make the pictures (a browser build without them), makes
    // those asked for on this thread until budget has passed, at least one;
    // the frame loop gives each frame such a slice. Elsewhere, nothing.
    virtual void makePictures(std::chrono::steady_clock::duration budget) = 0;
    // Whether a draw waits for pictures not finished yet. Always: every draw
    // shows every picture (offscreen, the default: a screenshot shows the whole
    // scene). FirstFrameOfScene (windows): only the first frame of a scene
    // waits; later frames draw a picture from the frame it is finished in,
    // another size of it until then, so a frame never waits on the rasteriser.
    enum class PictureWait { Always, FirstFrameOfScene };
    virtual void setPictureWait(PictureWait wait) = 0;
    // Keeps rasterised pictures in this folder between runs too.
    virtual void setPictureCache(const std::filesystem::path& folder) = 0;
    // Writes the last drawn picture as PNG; false (and a log line) when it cannot.
    virtual bool screenshot(const std::filesystem::path& file) = 0;
    // Drops every picture made and file read, so that the next frame reads
    // them from the content folder (engine/core/assets) again: it was set anew.
    virtual void forgetPictures() = 0;
    // What the pointer carries is drawn above everything else (nullptr: nothing is).
    virtual void setInput(const Input* input) = 0;
    // Paints the overlay over each picture from now on (nullptr: none).
    virtual void setOverlay(RenderOverlay* overlay) = 0;
    // Makes the pictures of an asset afresh from its file (it changed on disk).
    virtual void forgetPicture(const std::string& asset) = 0;
    // The SDL renderer everything is drawn with, for an overlay's set-up.
    virtual SDL_Renderer* sdlRenderer() const = 0;
    virtual Vec2 logicalSize() const = 0;
    // Window pixel to logical pixel (through the letterbox).
    virtual Vec2 toLogical(Vec2 windowPoint) const = 0;
    // Logical pixel to window pixel: where a point of the picture is shown.
    virtual Vec2 toWindow(Vec2 logicalPoint) const = 0;
    // The window, or nullptr offscreen.
    virtual SDL_Window* window() const = 0;
};

}  // namespace eng
