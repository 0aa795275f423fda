#pragma once
#include <memory>

namespace plat {

class AudioClip;

// What the audio system needs of a sound output: start a clip on a voice, stop it, tell
// whether it still plays, and volumes. Voice ids are never reused; 0 is "no voice".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual int playingCount() const = 0;
};

} // namespace plat
