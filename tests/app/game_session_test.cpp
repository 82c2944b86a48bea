// A game session's frames: when the picture is drawn.
#include "app/game_session.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {

// Headless, a frame is drawn only when a picture is asked for, unless every
// frame is to be drawn (frame times that hold the drawing).
TEST(GameSessionFrames, HeadlessFramesAreDrawnOnlyWhenEveryFrameIsAsked) {
    testing_support::registerAll();
    for (bool everyFrame : {false, true}) {
        app::GameSession session;
        app::SessionSetup setup;
        setup.headless = true;
        setup.contentDir = testing_support::fixtureContent();
        setup.dataDir = testing_support::scratchFolder("session-frames") / "data";
        setup.drawEveryFrame = everyFrame;
        std::string error;
        ASSERT_TRUE(session.open(setup, error) && session.startScene(0, error)) << error;
        session.frame(1.f / 60);
        EXPECT_EQ(session.hasPicture(), everyFrame) << "every frame drawn: " << everyFrame;
        session.draw();
        EXPECT_TRUE(session.hasPicture()) << "drawn when asked";
        session.frame(1.f / 60);
        EXPECT_EQ(session.hasPicture(), everyFrame) << "a new frame needs its own picture";
    }
}

}  // namespace
