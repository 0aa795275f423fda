#pragma once
#include <functional>
#include <map>

#include "platform/audio/AudioBackend.h"

namespace plat {

// Output for machines without a sound card (headless runs, SDL_AUDIODRIVER=dummy): nothing is
// heard, but a voice plays for its clip's length in real time (of the engine's clock, so exact
// in headless runs) and a looping voice until it is stopped.
class SilentAudioBackend : public AudioBackend {
public:
    explicit SilentAudioBackend(std::function<double()> now) : m_now(std::move(now)) {}
    const char* name() const override { return "silent"; }
    int start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(int voice) override { m_voices.erase(voice); }
    bool isPlaying(int voice) const override;
    void setVolume(int, float) override {}
    void setMasterVolume(float) override {}
    int playingCount() const override;

private:
    struct Voice {
        double start;
        double length;
        bool loop;
    };
    std::function<double()> m_now;
    std::map<int, Voice> m_voices;
    int m_next = 1;
};

} // namespace plat
