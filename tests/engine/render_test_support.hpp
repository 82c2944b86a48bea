#pragma once
// Helpers for drawing tests: an offscreen renderer over a world with a camera
// (64 pixels per world unit on a 640 x 640 picture, black background), and
// screenshots read back as pixels.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_ptr.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/camera.hpp"
#include "tests/content_folder.hpp"
#include "tests/log_capture.hpp"

namespace eng::test {

inline std::filesystem::path fixtures() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

// A folder of this test process's own under the system's temporary folder,
// removed when the process ends: tests run in parallel processes.
inline const std::filesystem::path& processScratch() {
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("lm-render-tests-" + std::to_string(getpid()));
        Folder() {
            std::filesystem::remove_all(path);
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb black{0, 0, 0}, red{255, 0, 0}, blue{0, 0, 255}, white{255, 255, 255};

// A screenshot read back from its PNG file.
class Picture {
  public:
    explicit Picture(const std::filesystem::path& png) {
        SdlPtr<SDL_Surface> loaded(IMG_Load(png.string().c_str()));
        if (loaded)
            surface_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    bool valid() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    Rgb at(int x, int y) const {
        Uint32 px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                    y * surface_->pitch)[x];
        return {int(px >> 16 & 255), int(px >> 8 & 255), int(px & 255)};
    }
    // How many pixels of the rectangle differ from colour c.
    int countOtherThan(Rgb c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !(at(x, y) == c);
        return n;
    }

  private:
    SdlPtr<SDL_Surface> surface_;
};

using test_support::LogCapture;

class RenderTest : public ::testing::Test {
  protected:
    test_support::ContentFolder content;
    static constexpr int side = 640, centre = 320, pixelsPerUnit = 64;

    void SetUp() override {
        ASSERT_NE(renderer, nullptr);
        content.use(fixtures());
        renderer->forgetPictures();
        SceneObject& cam = world.create("Main Camera");
        cam.localPosition = {0, 0, -10};
        camera = &cam.add<Camera>();
        camera->background = {0, 0, 0, 1};
    }

    // Builds a scene of a camera like the world's and one picture of asset, size units wide.
    static bool buildPictureScene(SceneTree& w, const std::string& asset, Vec2 size) {
        SceneObject& cam = w.create("Camera");
        cam.localPosition = {0, 0, -10};
        cam.add<Camera>().background = {0, 0, 0, 1};
        auto& s = w.create("Picture").add<Sprite>();
        s.sprite = asset;
        s.size = size;
        return true;
    }
    // A plain rectangle of colour c (no picture), size world units, at position.
    Sprite& box(const std::string& name, Color c, Vec2 size, Vec3 position = {0, 0, 0}) {
        SceneObject& o = world.create(name);
        o.localPosition = position;
        auto& s = o.add<Sprite>();
        s.color = c;
        s.size = size;
        return s;
    }

    // Draws the world and reads the picture back. A test whose picture cannot be
    // taken or read stops here (the exception fails it), never reads a missing one.
    Picture shot() {
        renderer->draw(world);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        auto file = processScratch() / ("render_" + name + ".png");
        if (!renderer->screenshot(file))
            throw std::runtime_error("no screenshot written to " + file.string());
        Picture p(file);
        if (!p.valid())
            throw std::runtime_error("unreadable screenshot " + file.string() + ": " +
                                     IMG_GetError());
        return p;
    }

    // Screen pixel of a world point (z = 0).
    static int px(float worldX) { return centre + static_cast<int>(worldX * pixelsPerUnit); }
    static int py(float worldY) { return centre - static_cast<int>(worldY * pixelsPerUnit); }

    World world;
    std::unique_ptr<Renderer> renderer = Renderer::createOffscreen(side, side);
    Camera* camera = nullptr;
};

}  // namespace eng::test
