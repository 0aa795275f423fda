#pragma once
#include <future>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace plat {

class Engine;
class MixerAudioBackend;

// The engine's sound output and the listener's volume, which scales everything heard (the
// player's sound switch sets it to 0 or 1). Starts silent; the window opens the sound card.
class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();

    // SDL2_mixer on the sound card, unless SDL_AUDIODRIVER is "dummy" or there is no device:
    // then the silent output stays (logged). True when the sound card is in use.
    bool openDevice();
    // The same on a worker thread, for the window's start: probing the sound card (and failing
    // to find one) takes about a tenth of a second that the first frame need not wait for. The
    // card is taken at the start of the first frame that finds it open; sounds started before
    // play on the silent output (not heard, but busy for their length, as headless) and end
    // when the card takes over, as with useBackend.
    void openDeviceInBackground();
    bool deviceOpening() const { return m_opening.valid(); }
    // Waits for a background open to finish and takes its output (tests, and shutting down).
    void finishOpening();
    // Replaces the output; voices of the old one end.
    void useBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }
    const AudioBackend& backend() const { return *m_backend; }
    // Bumped when the output changes, so sources drop voices of an old one.
    int backendGeneration() const { return m_generation; }

    float listenerVolume() const { return m_listenerVolume; }
    void setListenerVolume(float volume); // clamped to [0, 1]

private:
    void takeOpenedDevice(); // once per frame while a background open runs

    Engine& m_engine;
    std::future<std::unique_ptr<MixerAudioBackend>> m_opening;
    bool m_watching = false; // the per-frame check is hooked in
    std::unique_ptr<AudioBackend> m_backend;
    float m_listenerVolume = 1.0f;
    int m_generation = 0;
};

} // namespace plat
