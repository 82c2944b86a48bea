#pragma once
// The frame loop of a played game, and the pacing shared with scripted runs
// in a window.
#include <cstdint>

namespace app {

class GameSession;

// The frame time of headless and scripted runs, seconds.
constexpr float fixedFrameSeconds = 1.f / 60;

// Keeps frames apart by at least 1/fps of real time.
class FramePacer {
  public:
    FramePacer();
    // Sleeps until the next frame is due; returns the real seconds since the previous one.
    float waitForNextFrame(int fps);

  private:
    std::uint64_t last_;
};

// Plays until the game asks to quit (closing the window asks too). In a window the
// frame time is measured and frames are paced at the target frame rate
// (60 when the game sets none); headless, every frame is a fixed 1/60 s.
int playGame(GameSession& session);

}  // namespace app
