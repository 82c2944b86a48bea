// A window drawn by the processor redraws only where the picture changed:
// what it shows after a change is what a whole redraw shows.
#include <gtest/gtest.h>

#include <cstring>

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
    window->setContentRoot(fixtures());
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

}  // namespace
}  // namespace eng::test
