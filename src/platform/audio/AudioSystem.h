#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace plat {

class Engine;

// The engine's sound output and the listener's volume, which scales everything heard (the
// player's sound switch sets it to 0 or 1). Starts silent; the window opens the sound card.
class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();

    // SDL2_mixer on the sound card, unless SDL_AUDIODRIVER is "dummy" or there is no device:
    // then the silent output stays (logged). True when the sound card is in use.
    bool openDevice();
    // Replaces the output; voices of the old one end.
    void useBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }
    const AudioBackend& backend() const { return *m_backend; }
    // Bumped when the output changes, so sources drop voices of an old one.
    int backendGeneration() const { return m_generation; }

    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float volume); // clamped to [0, 1]

private:
    std::unique_ptr<AudioBackend> m_backend;
    float m_listenerVolume = 1.0f;
    int m_generation = 0;
};

} // namespace plat
