#pragma once
// An audio source: a clip (WAV or OGG under content/) it plays, stops and
// loops; one-shots on top. Its state is kept also when no device is open.
#include <string>
#include <string_view>

#include "engine/scene/part.hpp"

namespace eng {

class AudioSource : public Part {
public:
    std::string clip;              // asset path inside content/
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;      // plays each time its object becomes active

    void play();
    void stop();
    void playOneShot(const std::string& clip);
    bool isPlaying() const;

    std::string_view kindName() const override { return "AudioSource"; }

protected:
    void onEnabledChanged() override;

private:
    friend class AudioSystem;
    bool playing_ = false;
    double startedAt_ = 0;
    int channel_ = -1;
};

}  // namespace eng
