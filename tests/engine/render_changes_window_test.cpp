// A window drawn by the processor redraws only where the picture changed:
// what it shows after a change is what a whole redraw shows.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/text_label.hpp"
#include "render_test_support.hpp"

namespace eng::test {
namespace {

// Reads the window's own pixels (what the display shows) at a point.
Rgb windowPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    Uint32 px = 0;
    std::memcpy(&px, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return {r, g, b};
}

// A box moves and another changes colour over a still background: the window
// shows them where they are now, and the background again where the box was.
TEST_F(RenderTest, AWindowRedrawnWhereItChangedShowsWhatAWholeRedrawShows) {
    auto window = Renderer::createWindowed("changes", side, side);
    ASSERT_NE(window, nullptr);
    box("Ground", {0, 0.5f, 0, 1}, {10, 2}, {0, -3, 0});
    Sprite& mover = box("Mover", {1, 0, 0, 1}, {1, 1}, {-2, 0, 0});
    Sprite& blinker = box("Blinker", {0, 0, 1, 1}, {1, 1}, {2, 2, 0});
    for (int frame = 0; frame < 3; ++frame) window->draw(world);  // settled: nothing changes
    mover.object().localPosition = {1, -2.5f, 0};
    blinker.color = {1, 1, 1, 1};
    window->draw(world);

    Picture whole = shot();  // the same world, drawn whole offscreen
    int differing = 0;
    for (int y = 0; y < side; y += 4)
        for (int x = 0; x < side; x += 4)
            differing += !(windowPixel(window->window(), x, y) == whole.at(x, y));
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(windowPixel(window->window(), px(-2), py(0)), black) << "the box's old place";
    EXPECT_EQ(windowPixel(window->window(), px(1), py(-2.5f)), red);
    EXPECT_EQ(windowPixel(window->window(), px(2), py(2)), white);
}

// A picture swaying a few degrees, with a label on it, is drawn from turned
// copies; frame by frame the window, redrawn only where it changed, shows
// what a whole redraw shows.
TEST_F(RenderTest, AWindowShowsASwayingPictureAsAWholeRedrawDoes) {
    auto window = Renderer::createWindowed("sway", side, side);
    ASSERT_NE(window, nullptr);
    box("Ground", {0, 0.5f, 0, 1}, {10, 2}, {0, -3, 0});
    SceneObject& swaying = world.create("Swaying");
    swaying.localPosition = {0.3f, -1.2f, 0};
    auto& picture = swaying.add<Sprite>();
    picture.sprite = "red_blue_halves.svg";
    picture.size = {3, 2};
    SceneObject& label = world.create("Label", &swaying);
    label.localPosition = {0, -0.6f, 0};
    auto& text = label.add<TextLabel>();
    text.text = "Go";
    text.fontSize = 0.5f;
    for (float degrees : {0.f, 5.f, 4.2f, 2.f, -1.3f, -5.f, -5.f, -3.7f, 0.4f}) {
        swaying.setLocalEulerAngles({0, 0, degrees});
        window->draw(world);
        Picture whole = shot();
        int differing = 0;
        for (int y = 0; y < side; y += 2)
            for (int x = 0; x < side; x += 2)
                differing += !(windowPixel(window->window(), x, y) == whole.at(x, y));
        EXPECT_EQ(differing, 0) << degrees << " degrees";
    }
}

// A new scene's first frame waits for its pictures with the last scene left
// on the window, and never stops on them: every frame shows either the last
// scene whole or the new one with its picture, never the new one without it.
TEST_F(RenderTest, AWindowKeepsTheLastSceneUntilTheNewOnesPicturesAreFinished) {
    auto window = Renderer::createWindowed("next scene", side, side);
    ASSERT_NE(window, nullptr);
    window->setPictureWait(Renderer::PictureWait::FirstFrameOfScene);
    box("Ground", {0, 0.5f, 0, 1}, {10, 10});
    world.scenes.setList({{"Next", [](SceneTree& w, std::string&) {
                               return buildPictureScene(w, "red_top_half.svg", {4, 4});
                           }}});
    window->draw(world);
    Rgb green = windowPixel(window->window(), centre, centre);
    ASSERT_NE(green, black);
    ASSERT_TRUE(world.scenes.loadNow(0));

    bool shown = false;
    for (int frame = 0; frame < 1000 && !shown; ++frame) {
        window->draw(world);
        Rgb top = windowPixel(window->window(), centre, py(1));
        shown = top == red;
        if (!shown) {
            ASSERT_EQ(top, green) << "frame " << frame << ": the new scene without its picture";
            SDL_Delay(1);
        }
    }
    EXPECT_TRUE(shown) << "the new scene is shown once its picture is finished";
    EXPECT_EQ(windowPixel(window->window(), centre, py(-1)), black) << "the new scene's sky";
}

}  // namespace
}  // namespace eng::test
