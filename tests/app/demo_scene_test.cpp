// The demo scene, run headless as a player would meet it, and its picture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/script_runner.hpp"
#include "test_support.hpp"

namespace {

TEST(DemoScene, PlaysAndDrawsAPicture) {
    std::filesystem::path dir = testing_support::scratchFolder("demo");
    std::ofstream(dir / "demo.play") << R"(scene Demo
frames 1
expect Chime playing true
expect Sparkles playing true
expect Panel inactive
tap "Show Button"
expect Panel active
expect Panel/Message text "Hello, builder!"
wait 1.5
expect Sun angle -93
screenshot demo
tap Panel/Close
expect Panel inactive
drag Volume 1.5 -1.5
expect Volume value 1
)";
    app::Options o;
    o.headless = true;
    o.script = dir / "demo.play";
    // Data and pictures go to the scratch folder, while the scenes come from the real content
    // folder.
    o.dataDir = dir / "data";
    o.screenshotDir = dir / "shots";
    o.contentDir = std::filesystem::path(LM_SOURCE_DIR) / "content";
    std::ostringstream messages;
    // Stops here on a failed script, as the picture read below is written by its screenshot step.
    ASSERT_EQ(app::runPlayScript(o, messages), 0) << messages.str();

    SDL_Surface* loaded = IMG_Load((dir / "shots/demo.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // In this format a pixel takes 4 bytes, so the sampling below can read each as one Uint32.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);
    // Not one flat colour: sky, ground, sprites, text and the open panel all show.
    std::set<Uint32> colours;
    // Every fourth pixel both ways gives 320 x 180 = 57,600 samples. The pitch is a row's length
    // in bytes, padding included, so pitch / 4 is the step from row to row in pixels. A flat
    // picture would leave one colour in the set.
    for (int y = 0; y < picture->h; y += 4)
        for (int x = 0; x < picture->w; x += 4)
            colours.insert(
                static_cast<const Uint32*>(picture->pixels)[y * (picture->pitch / 4) + x]);
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 50u);
}

}  // namespace
