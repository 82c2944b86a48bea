#pragma once
// Game time. Game time counts from the start of the process and is scaled by
// the time scale; a scale of 0 freezes everything that runs on game time.

namespace eng {

class Clock {
  public:
    // Advances by one frame of unscaled duration realSeconds (capped at maxFrameSeconds).
    void advance(float realSeconds);

    double time() const { return time_; }       // game seconds since start
    float deltaTime() const { return delta_; }  // scaled seconds of this frame
    float unscaledDeltaTime() const { return unscaled_; }
    double realTime() const { return realTime_; }  // unscaled seconds since start
    long frameCount() const { return frames_; }

    float timeScale() const { return scale_; }
    void setTimeScale(float s) { scale_ = s > 0 ? s : 0; }  // negative and NaN: 0

    int targetFrameRate() const { return targetFps_; }  // frames per second, -1 for none
    void setTargetFrameRate(int fps) { targetFps_ = fps; }

    static constexpr float maxFrameSeconds = 0.1f;

  private:
    double time_ = 0, realTime_ = 0;
    float delta_ = 0, unscaled_ = 0, scale_ = 1;
    long frames_ = 0;
    int targetFps_ = -1;
};

}  // namespace eng
