#include "engine/render/renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/scene_painter.hpp"
#include "engine/render/sdl_ptr.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

namespace {

// One drawing path on SDL's renderer. Offscreen, the picture is painted straight
// onto a surface. In a window it is painted onto a texture at the window's
// pixel resolution (so SVGs are rasterised as sharp as the screen shows them),
// which is then letterboxed onto the window; the texture outlives the present,
// so a screenshot reads exactly what was shown.
class SdlRenderer final : public Renderer {
  public:
    SdlRenderer(Vec2 logical, SdlPtr<SDL_Window> window, SdlPtr<SDL_Surface> surface,
                SdlPtr<SDL_Renderer> renderer)
        : logical_(logical),
          window_(std::move(window)),
          surface_(std::move(surface)),
          renderer_(std::move(renderer)),
          painter_(std::make_unique<ScenePainter>(renderer_.get())) {}

    ~SdlRenderer() override {
        painter_.reset();
        picture_.reset();
        renderer_.reset();
        if (window_) {
            window_.reset();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void draw(const SceneTree& tree, const SceneTree* over) override {
        Vec2 size = window_ ? preparePicture() : logical_;
        if (size.x <= 0) return;  // a minimised window, or no picture to draw on
        SDL_SetRenderTarget(renderer_.get(), picture_.get());
        const Camera* camera = tree.mainCamera();
        if (camera) {
            painter_->paint(tree, *camera, size);
        } else {
            if (!warnedNoCamera_) log::warning("nothing to draw: the scene has no enabled camera");
            warnedNoCamera_ = true;
            SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
            SDL_RenderClear(renderer_.get());
        }
        if (const Camera* camera = over ? over->mainCamera() : nullptr)
            painter_->paintOver(*over, *camera, size);
        if (window_) {
            // The letterbox bars beside the picture take the colour of its sky.
            SDL_SetRenderTarget(renderer_.get(), nullptr);
            Color bars = camera ? camera->background : Color{0, 0, 0, 1};
            auto byte = [](float v) {
                return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
            };
            SDL_SetRenderDrawColor(renderer_.get(), byte(bars.r), byte(bars.g), byte(bars.b), 255);
            SDL_RenderClear(renderer_.get());
            SDL_FRect whole{0, 0, logical_.x, logical_.y};
            SDL_RenderCopyF(renderer_.get(), picture_.get(), nullptr, &whole);
        }
        SDL_RenderPresent(renderer_.get());
        drawn_ = true;
    }

    bool screenshot(const std::filesystem::path& file) override {
        auto failed = [&](const std::string& why) {
            log::error("screenshot \"" + file.string() + "\" not written: " + why);
            return false;
        };
        if (!drawn_) return failed("nothing drawn yet");
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        // Offscreen, the picture is the surface itself: write it without a copy.
        if (!window_ && surface_) {
            if (IMG_SavePNG(surface_.get(), file.string().c_str()) != 0)
                return failed(IMG_GetError());
            return true;
        }
        int w = 0, h = 0;
        if (picture_)
            SDL_QueryTexture(picture_.get(), nullptr, nullptr, &w, &h);
        else
            SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
        SdlPtr<SDL_Surface> shot(
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!shot) return failed(SDL_GetError());
        SDL_SetRenderTarget(renderer_.get(), picture_.get());
        int read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                        shot->pixels, shot->pitch);
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        if (read != 0) return failed(SDL_GetError());
        if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0) return failed(IMG_GetError());
        return true;
    }

    void setContentRoot(const std::filesystem::path& root) override {
        painter_->setContentRoot(root);
    }
    void setInput(const Input* input) override { painter_->setInput(input); }
    Vec2 logicalSize() const override { return logical_; }

    SDL_Window* window() const override { return window_.get(); }

  private:
    // Keeps the window's picture texture at the letterboxed area's pixel size;
    // returns that size, or zero when there is nothing to draw on.
    Vec2 preparePicture() {
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH) != 0 || outW <= 0 || outH <= 0)
            return {0, 0};
        float scale = std::min(outW / logical_.x, outH / logical_.y);
        int w = std::max(1, static_cast<int>(std::lround(logical_.x * scale)));
        int h = std::max(1, static_cast<int>(std::lround(logical_.y * scale)));
        int haveW = 0, haveH = 0;
        if (picture_) SDL_QueryTexture(picture_.get(), nullptr, nullptr, &haveW, &haveH);
        if (!picture_ || haveW != w || haveH != h) {
            picture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, w, h));
            if (!picture_) {
                log::error(std::string("cannot make the window's picture: ") + SDL_GetError());
                return {0, 0};
            }
            SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeLinear);
        }
        return {float(w), float(h)};
    }

    Vec2 logical_;
    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Surface> surface_;
    SdlPtr<SDL_Renderer> renderer_;
    SdlPtr<SDL_Texture> picture_;  // windowed only
    std::unique_ptr<ScenePainter> painter_;
    bool drawn_ = false;
    bool warnedNoCamera_ = false;
};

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
    SdlPtr<SDL_Window> window(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED,
                                               SDL_WINDOWPOS_CENTERED, logicalW, logicalH,
                                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    SdlPtr<SDL_Renderer> renderer;
    if (window) {
        renderer.reset(SDL_CreateRenderer(
            window.get(), -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
        // Without a GPU (a virtual display) the software renderer draws the same picture.
        if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer || SDL_RenderSetLogicalSize(renderer.get(), logicalW, logicalH) != 0) {
        log::error(std::string("cannot open the game window: ") + SDL_GetError());
        renderer.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(Vec2(logicalW, logicalH), std::move(window), nullptr,
                                         std::move(renderer));
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int logicalW, int logicalH) {
    if (!validLogicalSize(logicalW, logicalH)) return nullptr;
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, logicalW, logicalH, 32, SDL_PIXELFORMAT_ARGB8888));
    SdlPtr<SDL_Renderer> renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!renderer) {
        log::error(std::string("cannot make an offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(Vec2(logicalW, logicalH), nullptr, std::move(surface),
                                         std::move(renderer));
}

}  // namespace eng
