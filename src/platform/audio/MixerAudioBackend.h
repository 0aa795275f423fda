#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace plat {

class MixerLibrary;

// Sound through SDL2_mixer (loaded on first open, see MixerLibrary): one mixer channel per
// playing voice, clips decoded once into chunks and kept for the run.
class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Null (with a log line) when there is no usable audio device.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    const char* name() const override { return "SDL2_mixer"; }
    int start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override;
    int playingCount() const override;

private:
    explicit MixerAudioBackend(const MixerLibrary& mix) : m_mix(mix) {}
    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip);
    int channelOf(int voice) const; // -1 once the channel went to another voice

    struct Cached {
        std::shared_ptr<AudioClip> clip; // keeps the address stable as the key
        Mix_Chunk* chunk;
    };
    const MixerLibrary& m_mix;
    std::map<const AudioClip*, Cached> m_chunks;
    std::map<int, int> m_voiceChannel;
    std::vector<int> m_channelVoice = std::vector<int>(kChannels, 0);
    int m_next = 1;
};

} // namespace plat
