// Pictures made in the background: the first frame of a scene waits for its
// pictures; a later frame never does, and draws a picture from the frame it is
// finished in (another size of it until then), never the placeholder.
#include <SDL.h>

#include "render_test_support.hpp"

namespace eng::test {
namespace {

class RenderPictureWait : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        renderer->setPictureWait(Renderer::PictureWait::FirstFrameOfScene);
    }
    // Draws until every picture asked for is finished and drawn.
    Picture shotWhenFinished() {
        renderer->draw(world);
        for (int i = 0; i < 10000 && renderer->picturesPending() > 0; ++i) SDL_Delay(1);
        return shot();
    }
    static int magentaIn(const Picture& p, int x0, int y0, int x1, int y1) {
        return (x1 - x0) * (y1 - y0) - p.countOtherThan({255, 0, 255}, x0, y0, x1, y1);
    }
};

TEST_F(RenderPictureWait, ALaterFramesNewPictureShowsFromTheFrameItIsFinishedIn) {
    auto& first = box("First", {1, 1, 1, 1}, {2, 2}, {-2, 0, 0});
    first.sprite = "red_blue_halves.svg";
    Picture opening = shot();
    EXPECT_EQ(opening.at(px(-2.5f), centre), red) << "the first frame waits for its pictures";

    auto& later = box("Later", {1, 1, 1, 1}, {2, 2}, {2, 0, 0});
    later.sprite = "red_top_half.svg";
    Picture asked = shot();
    EXPECT_EQ(asked.at(px(2), py(0.5f)), black) << "not finished: left out of this frame";
    EXPECT_EQ(magentaIn(asked, 0, 0, side, side), 0);
    EXPECT_EQ(shotWhenFinished().at(px(2), py(0.5f)), red);
}

TEST_F(RenderPictureWait, ANewSizeIsDrawnFromTheLastSizeUntilItIsFinished) {
    auto& s = box("Growing", {1, 1, 1, 1}, {2, 2});
    s.sprite = "red_blue_halves.svg";
    shot();
    s.size = {4, 4};
    Picture grown = shot();
    EXPECT_EQ(grown.at(px(-1.8f), centre), red) << "the smaller picture, stretched";
    EXPECT_EQ(grown.at(px(1.8f), centre), blue);
    EXPECT_EQ(magentaIn(grown, 0, 0, side, side), 0);
}

TEST_F(RenderPictureWait, TheFirstFrameOfANewSceneWaitsAgain) {
    world.scenes.setList({{"Next", [](SceneTree& w, std::string&) {
                               return buildPictureScene(w, "red_top_half.svg", {2, 2});
                           }}});
    shot();
    ASSERT_TRUE(world.scenes.loadNow(0));
    EXPECT_EQ(shot().at(centre, py(0.5f)), red);
}

// Many pictures finished together become textures over a few frames; a
// picture waited for meanwhile is taken from those finished, not made again,
// and every one of them is shown.
TEST_F(RenderPictureWait, PicturesFinishedTogetherAreAllShownWhetherWaitedForOrNot) {
    shot();
    for (int i = 0; i < 6; ++i) {  // about 2.2 million pixels, several frames' share
        auto& s = box("Big" + std::to_string(i), {1, 1, 1, 1}, {9.5f - i, 9.5f - i});
        s.sprite = "red_blue_halves.svg";
    }
    renderer->prepare(world);
    SDL_Delay(200);           // finished, most of them, waiting for their textures
    renderer->draw(world);    // makes a frame's share of them textures
    Picture waited = shot();  // a screenshot waits for the rest
    for (int i = 0; i < 6; ++i) {
        float left = -(9.5f - i) / 2 + 0.2f;
        EXPECT_EQ(waited.at(px(left), centre), red) << "picture " << i;
        EXPECT_EQ(waited.at(px(-left), centre), blue) << "picture " << i;
    }
    EXPECT_EQ(magentaIn(waited, 0, 0, side, side), 0);
    for (int frame = 0; frame < 100 && renderer->picturesPending() > 0; ++frame)
        renderer->draw(world);
    EXPECT_EQ(renderer->picturesPending(), 0u) << "each made once, and every one received";
}

}  // namespace
}  // namespace eng::test
