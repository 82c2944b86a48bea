// A load's pictures are started on from what the scene's file names, before
// the scene is built, and the scene is built once: for the switch, never aside
// to learn its pictures.
#include "engine/render/scene_pictures.hpp"

#include <SDL.h>

#include "render_test_support.hpp"

namespace eng::test {
namespace {

class ScenePicturesTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        world.scenes.setList({{"Next",
                               [this](SceneTree& w, std::string&) {
                                   ++builds;
                                   return buildPictureScene(w, "green.png", {2, 2});
                               },
                               [] {
                                   return std::vector<std::string>{"green.png", "red_top_half.svg",
                                                                   "sounds/horn.ogg"};
                               }}});
        world.scenes.setPreparer(&pictures);
    }
    void TearDown() override { world.scenes.setPreparer(nullptr); }

    // Draws the current scene until the work asked for is done.
    void drawUntilDone() {
        for (int i = 0; i < 2000 && pictures.progress() < 1; ++i) {
            renderer->draw(world);
            SDL_Delay(1);
        }
    }

    ScenePictures pictures{*renderer};
    int builds = 0;
};

TEST_F(ScenePicturesTest, ALoadStartsOnTheFilesPicturesAndBuildsTheSceneOnce) {
    LogCapture log(LogCapture::Keep::Problems);
    shot();
    ASSERT_TRUE(world.scenes.prepareAhead("Next"));
    ASSERT_TRUE(world.scenes.load("Next"));
    EXPECT_EQ(builds, 0) << "nothing is built to learn its pictures";
    drawUntilDone();
    EXPECT_FLOAT_EQ(pictures.progress(), 1.f);

    world.frame(1.f / 60);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(shot().at(centre, centre), (Rgb{0, 255, 0}));
    EXPECT_TRUE(log.lines.empty()) << "a sound among the assets is passed over, quietly: "
                                   << ::testing::PrintToString(log.lines);
}

// What a scene shows later, an inactive panel, is made at its drawn size once
// the scene is built: the frame that shows it does not have to wait for it.
TEST_F(ScenePicturesTest, AnInactiveObjectsPictureIsMadeOnceTheSceneIsBuilt) {
    SceneObject* shown = nullptr;
    world.scenes.setList({{"Panelled", [&shown](SceneTree& w, std::string&) {
                               buildPictureScene(w, "green.png", {2, 2});
                               SceneObject& panel = w.create("Panel");
                               shown = &panel;
                               panel.localPosition = {0, 3, 0};
                               auto& s = panel.add<Sprite>();
                               s.sprite = "red_top_half.svg";
                               s.size = {2, 2};
                               panel.setActive(false);
                               return true;
                           }}});
    ASSERT_TRUE(world.scenes.load("Panelled"));
    world.frame(1.f / 60);
    renderer->setPictureWait(Renderer::PictureWait::FirstFrameOfScene);
    shot();
    for (int i = 0; i < 2000 && renderer->picturesPending() > 0; ++i) {
        renderer->draw(world);
        SDL_Delay(1);
    }
    ASSERT_NE(shown, nullptr);
    shown->setActive(true);
    EXPECT_EQ(shot().at(centre, py(3.5f)), red) << "shown in the first frame it is on screen";
}

}  // namespace
}  // namespace eng::test
