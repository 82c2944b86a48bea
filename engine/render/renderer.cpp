#include "engine/render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/picture_disk_cache.hpp"
#include "engine/render/picture_source.hpp"
#include "engine/render/png_file.hpp"
#include "engine/render/renderer_kind.hpp"
#include "engine/render/scene_painter.hpp"
#include "engine/render/screen_damage.hpp"
#include "engine/render/sdl_ptr.hpp"
#include "engine/render/window_opening.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

namespace {

// One drawing path on SDL's renderer. Offscreen, the picture is painted straight
// onto a surface. In a window it is painted straight onto the window, in a
// viewport that letterboxes it at the window's pixel resolution (so SVGs are
// rasterised as sharp as the screen shows them); a screenshot paints the same
// world again onto a texture of that size and reads it back.
class SdlRenderer final : public Renderer {
  public:
    SdlRenderer(Vec2 logical, SdlPtr<SDL_Window> window, SdlPtr<SDL_Surface> surface,
                SdlPtr<SDL_Renderer> renderer)
        : logical_(logical),
          window_(std::move(window)),
          surface_(std::move(surface)),
          renderer_(std::move(renderer)),
          painter_(std::make_unique<ScenePainter>(renderer_.get())),
          wait_(window_ ? PictureWait::FirstFrameOfScene : PictureWait::Always),
          onlyWhatChanged_(window_ && drawsOnTheProcessor(renderer_.get())) {
        if (onlyWhatChanged_) SDL_AddEventWatch(&SdlRenderer::watchWindow, this);
    }

    ~SdlRenderer() override {
        if (onlyWhatChanged_) SDL_DelEventWatch(&SdlRenderer::watchWindow, this);
        painter_.reset();
        renderer_.reset();
        if (window_) {
            window_.reset();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void draw(const SceneTree& tree, const SceneTree* over) override {
        Viewport view = viewport();
        if (view.rect.w <= 0) return;  // a minimised window
        bool firstOfScene = !drawn_ || tree.scenesBuilt() != scenesDrawn_;
        bool wait = wait_ == PictureWait::Always || firstOfScene;
        SDL_RenderSetViewport(renderer_.get(), &view.rect);
        // Everything asked for at once, so that the background threads make the
        // pictures side by side while this thread waits for them in draw order.
        if (firstOfScene && sceneAsked_ != tree.scenesBuilt()) {
            painter_->beginScene();
            Vec2 size(view.rect.w, view.rect.h);
            if (const Camera* camera = tree.mainCamera())
                painter_->prepareDrawn(tree, *camera, size);
            if (const Camera* camera = over ? over->mainCamera() : nullptr)
                painter_->prepareDrawn(*over, *camera, size);
            painter_->dropOtherScenes();
            sceneAsked_ = tree.scenesBuilt();
            framesKept_ = 0;
        }
        // A later scene's pictures, asked for ahead, are made once this scene's
        // first frame is shown, so that they never compete with its pictures.
        if (!firstOfScene) painter_->sprites().releaseHeld();
        lastTree_ = &tree;
        lastOver_ = over;
        if (firstOfScene && keepsLastScene(view)) {
            // The window goes on showing the last scene while this one's
            // pictures are read or made, rather than stopping on a frame that
            // waits for them; it never shows this scene without its pictures.
            std::uint64_t missed = painter_->sprites().picturesMissed();
            paint(tree, over, view, SpriteCache::Wait::No);
            if (painter_->sprites().picturesMissed() != missed) {
                ++framesKept_;
                return;
            }
        } else {
            paint(tree, over, view, wait ? SpriteCache::Wait::Yes : SpriteCache::Wait::No);
        }
        const Camera* camera = tree.mainCamera();
        present(view, camera ? camera->background : Color{0, 0, 0, 1}, firstOfScene);
        scenesDrawn_ = tree.scenesBuilt();
        drawn_ = true;
    }

    void prepare(const SceneTree& tree) override {
        painter_->sprites().dropRequests();
        if (const Camera* camera = tree.mainCamera()) {
            Viewport view = viewport();
            if (view.rect.w > 0) painter_->prepare(tree, *camera, Vec2(view.rect.w, view.rect.h));
        }
    }

    void prepareAssets(const std::vector<std::string>& assets) override {
        for (const std::string& asset : assets)
            if (isPictureAsset(asset)) painter_->sprites().readAhead(asset);
    }

    void prepareAssetsAhead(const std::vector<std::string>& assets) override {
        painter_->sprites().holdRequests(true);
        prepareAssets(assets);
        painter_->sprites().holdRequests(false);
    }

    std::size_t picturesPending() const override { return painter_->sprites().pending(); }
    void makePictures(std::chrono::steady_clock::duration budget) override {
        painter_->sprites().makeFor(budget);
    }
    void setPictureWait(PictureWait wait) override { wait_ = wait; }
    void setPictureCache(const std::filesystem::path& folder) override {
        painter_->sprites().setDiskCache(std::make_shared<PictureDiskCache>(folder));
    }

    bool screenshot(const std::filesystem::path& file) override {
        auto failed = [&](const std::string& why) {
            log::error("screenshot \"" + file.string() + "\" not written: " + why);
            return false;
        };
        if (!drawn_) return failed("nothing drawn yet");
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        std::string why;
        // Offscreen, the picture is the surface itself: write it without a copy.
        if (!window_) return writePng(*surface_, file, why) || failed(why);
        Viewport view = viewport();
        if (view.rect.w <= 0) return failed("the window shows no picture");
        SdlPtr<SDL_Texture> target(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_TARGET, view.rect.w,
                                                     view.rect.h));
        SdlPtr<SDL_Surface> shot(SDL_CreateRGBSurfaceWithFormat(0, view.rect.w, view.rect.h, 32,
                                                                SDL_PIXELFORMAT_ARGB8888));
        if (!target || !shot) return failed(SDL_GetError());
        SDL_SetRenderTarget(renderer_.get(), target.get());
        paint(*lastTree_, lastOver_, view, SpriteCache::Wait::Yes);
        painter_->commands().run(renderer_.get());
        paintOverlay();
        int read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        shot->pixels, shot->pitch);
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        if (read != 0) return failed(SDL_GetError());
        return writePng(*shot, file, why) || failed(why);
    }

    void forgetPictures() override { painter_->forgetPictures(); }
    void setInput(const Input* input) override { painter_->setInput(input); }
    void setOverlay(RenderOverlay* overlay) override {
        overlay_ = overlay;
        wholeNext_ = true;  // what the overlay covered is shown again
    }
    void forgetPicture(const std::string& asset) override { painter_->sprites().forget(asset); }
    SDL_Renderer* sdlRenderer() const override { return renderer_.get(); }
    Vec2 logicalSize() const override { return logical_; }

    Vec2 toLogical(Vec2 p) const override {
        std::optional<WindowMapping> map = windowMapping();
        if (!map) return p;
        // Window points to output pixels (high-density displays), then through the letterbox.
        return (p * map->outputPerWindow - map->offset) / map->outputPerLogical;
    }

    Vec2 toWindow(Vec2 p) const override {
        std::optional<WindowMapping> map = windowMapping();
        if (!map) return p;
        return (p * map->outputPerLogical + map->offset) / map->outputPerWindow;
    }

    SDL_Window* window() const override { return window_.get(); }

  private:
    // Output pixel = window point * outputPerWindow = logical point * outputPerLogical + offset.
    struct WindowMapping {
        Vec2 outputPerWindow, outputPerLogical, offset;
    };
    std::optional<WindowMapping> windowMapping() const {
        if (!window_) return std::nullopt;
        Viewport view = viewport();
        int windowW = 0, windowH = 0, outW = 0, outH = 0;
        SDL_GetWindowSize(window_.get(), &windowW, &windowH);
        SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH);
        if (view.rect.w <= 0 || windowW <= 0 || windowH <= 0) return std::nullopt;
        return WindowMapping{Vec2(float(outW) / windowW, float(outH) / windowH),
                             Vec2(view.rect.w / logical_.x, view.rect.h / logical_.y),
                             Vec2(view.rect.x, view.rect.y)};
    }

    // Where the picture goes on the output, in its pixels; bars: the output shows more than the
    // picture.
    struct Viewport {
        // A width of 0 means there is nowhere to draw; callers check it before using the rest.
        SDL_Rect rect{0, 0, 0, 0};
        bool bars = false;
    };
    Viewport viewport() const {
        if (!window_) return {{0, 0, int(logical_.x), int(logical_.y)}, false};
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH) != 0 || outW <= 0 || outH <= 0)
            return {};
        // The smaller ratio fits both ways: 1920x1080 on 1280x1024 scales by 2/3 to 1280x720, at y
        // 152, with bars.
        float scale = std::min(outW / logical_.x, outH / logical_.y);
        // At least 1, so that a tiny output is not taken for a minimised window.
        int w = std::max(1, static_cast<int>(std::lround(logical_.x * scale)));
        int h = std::max(1, static_cast<int>(std::lround(logical_.y * scale)));
        return {{(outW - w) / 2, (outH - h) / 2, w, h}, w != outW || h != outH};
    }

    // The overlay over the whole output, outside the letterbox's viewport.
    void paintOverlay() {
        if (!overlay_) return;
        SDL_RenderSetViewport(renderer_.get(), nullptr);
        overlay_->paint(renderer_.get());
    }

    // Runs the frame's commands and shows them. In a window drawn by the
    // processor, only where the picture changed since the frame shown last is
    // redrawn and shown (nothing, when nothing did); the whole picture at a
    // scene's first frame, when the window was uncovered or resized, or when
    // a texture the last frame drew may have gone.
    void present(const Viewport& view, Color sky, bool firstOfScene) {
        const DrawCommands& frame = painter_->commands();
        std::uint64_t dropped = painter_->texturesDropped();
        // An overlay (a tool's window) is drawn anew each frame, over all of it.
        bool whole = !onlyWhatChanged_ || overlay_ || firstOfScene || wholeNext_ ||
                     !SDL_RectEquals(&view.rect, &shownView_) || dropped != droppedShown_;
        if (whole) {
            if (view.bars) fillBars(view, sky);
            frame.run(renderer_.get());
            paintOverlay();
            SDL_RenderPresent(renderer_.get());
        } else {
            std::vector<SDL_Rect> damage =
                damageBetween(shown_, frame, {0, 0, view.rect.w, view.rect.h});
            for (const SDL_Rect& r : damage) {
                SDL_RenderSetClipRect(renderer_.get(), &r);
                frame.run(renderer_.get(), &r);
            }
            SDL_RenderSetClipRect(renderer_.get(), nullptr);
            SDL_RenderFlush(renderer_.get());
            for (SDL_Rect& r : damage) r.x += view.rect.x, r.y += view.rect.y;
            if (!damage.empty())
                SDL_UpdateWindowSurfaceRects(window_.get(), damage.data(),
                                             static_cast<int>(damage.size()));
        }
        if (!onlyWhatChanged_) return;
        shown_ = frame;
        shownView_ = view.rect;
        droppedShown_ = dropped;
        wholeNext_ = false;
    }

    // Whether a scene's first frame may wait for its pictures with the last
    // scene's picture left on the window: only where the window keeps what
    // was drawn on it (drawn by the processor, not uncovered or resized since)
    // and for a bounded number of frames, after which the frame waits.
    bool keepsLastScene(const Viewport& view) const {
        constexpr int maxFramesKept = 30;
        return onlyWhatChanged_ && drawn_ && !wholeNext_ &&
               SDL_RectEquals(&view.rect, &shownView_) && framesKept_ < maxFramesKept;
    }

    // The letterbox's bars, in the colour of the scene's sky; the picture covers the rest.
    void fillBars(const Viewport& view, Color sky) {
        auto byte = [](float v) {
            return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
        };
        SDL_RenderSetViewport(renderer_.get(), nullptr);
        SDL_SetRenderDrawColor(renderer_.get(), byte(sky.r), byte(sky.g), byte(sky.b), 255);
        SDL_RenderClear(renderer_.get());
        SDL_RenderSetViewport(renderer_.get(), &view.rect);
    }

    // Window events after which the whole picture is shown again.
    static int watchWindow(void* self, SDL_Event* e) {
        auto* r = static_cast<SdlRenderer*>(self);
        if (e->type == SDL_WINDOWEVENT && e->window.windowID == SDL_GetWindowID(r->window_.get()))
            switch (e->window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    r->wholeNext_ = true;
            }
        return 0;
    }

    // The tree, then over it, when given, the other as its own camera sees it,
    // recorded as the painter's commands.
    void paint(const SceneTree& tree, const SceneTree* over, const Viewport& view,
               SpriteCache::Wait wait) {
        Vec2 size(view.rect.w, view.rect.h);
        painter_->beginCommands();
        if (const Camera* camera = tree.mainCamera()) {
            painter_->paint(tree, *camera, size, wait);
        } else {
            if (!warnedNoCamera_) log::warning("nothing to draw: the scene has no enabled camera");
            warnedNoCamera_ = true;
            painter_->commands().fill({0, 0, size.x, size.y}, {0, 0, 0, 255}, false);
        }
        if (const Camera* camera = over ? over->mainCamera() : nullptr)
            painter_->paintOver(*over, *camera, size, wait);
    }

    Vec2 logical_;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Surface> surface_;
    SdlPtr<SDL_Renderer> renderer_;
    std::unique_ptr<ScenePainter> painter_;
    PictureWait wait_;
    RenderOverlay* overlay_ = nullptr;
    const SceneTree* lastTree_ = nullptr;
    const SceneTree* lastOver_ = nullptr;
    std::uint64_t scenesDrawn_ = 0;
    std::optional<std::uint64_t>
        sceneAsked_;      // the scene whose first frame's pictures are asked for
    int framesKept_ = 0;  // frames the last scene was left on the window, waiting for this one's
    bool drawn_ = false;
    bool warnedNoCamera_ = false;
    // Drawing only what changed: what the window shows now, and what it was drawn with.
    const bool onlyWhatChanged_;
    bool wholeNext_ = true;
    DrawCommands shown_;
    SDL_Rect shownView_{0, 0, 0, 0};
    std::uint64_t droppedShown_ = 0;
};

// A zero size would also divide by zero in viewport.
bool validLogicalSize(int w, int h) {
    if (w > 0 && h > 0) return true;
    log::error("renderer: the logical size must be positive, not " + std::to_string(w) + "x" +
               std::to_string(h));
    return false;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::createWindowed(const char* title, int logicalW, int logicalH) {
    if (!validLogicalSize(logicalW, logicalH)) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error(std::string("no video: ") + SDL_GetError());
        return nullptr;
    }
    WindowAndRenderer opened = openGameWindow(title, logicalW, logicalH);
    if (!opened.renderer) {
        // Logged before the cleanup, whose SDL calls could replace the error text. The window is
        // then closed while video is still running.
        log::error(std::string("cannot open the game window: ") + SDL_GetError());
        opened.close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_ShowWindow(opened.window.get());
    return std::make_unique<SdlRenderer>(Vec2(logicalW, logicalH), std::move(opened.window),
                                         nullptr, std::move(opened.renderer));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int logicalW, int logicalH) {
    if (!validLogicalSize(logicalW, logicalH)) return nullptr;
    // ARGB8888 is the format writePng accepts, so a screenshot can write this surface directly.
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, logicalW, logicalH, 32, SDL_PIXELFORMAT_ARGB8888));
    // The software renderer draws into the surface's own memory, so the surface must outlive it;
    // SdlRenderer takes both.
    SdlPtr<SDL_Renderer> renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        log::error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(Vec2(logicalW, logicalH), nullptr, std::move(surface),
                                         std::move(renderer));
}

}  // namespace eng
