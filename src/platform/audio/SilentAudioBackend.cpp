#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/AudioClip.h"

namespace plat {

int SilentAudioBackend::start(const std::shared_ptr<AudioClip>& clip, float, bool loop) {
    if (!clip) return 0;
    // Finished voices are forgotten here, so a long run does not pile them up.
    for (auto it = m_voices.begin(); it != m_voices.end();) it = isPlaying(it->first) ? std::next(it) : m_voices.erase(it);
    int id = m_next++;
    m_voices[id] = {m_now(), clip->length(), loop && clip->length() > 0.0f};
    return id;
}

bool SilentAudioBackend::isPlaying(int voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return false;
    // A microsecond of slack: frame steps summed in floating point land just short of round times.
    return it->second.loop || m_now() - it->second.start + 1e-6 < it->second.length;
}

int SilentAudioBackend::playingCount() const {
    int n = 0;
    for (auto& [id, v] : m_voices)
        if (isPlaying(id)) ++n;
    return n;
}

} // namespace plat
