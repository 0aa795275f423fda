#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"

namespace plat {

namespace {
bool dummyDriver() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (!driver || std::strcmp(driver, "dummy") != 0) return false;
    Log::info("audio: SDL_AUDIODRIVER=dummy, sounds are silent");
    return true;
}
} // namespace

AudioSystem::AudioSystem(Engine& engine) : m_engine(engine) {
    Engine* e = &engine;
    m_backend = std::make_unique<SilentAudioBackend>([e] { return e->time().realTime(); });
}

// The worker must not outlive the system, and a device it opened is closed here like any other.
AudioSystem::~AudioSystem() { finishOpening(); }

bool AudioSystem::openDevice() {
    finishOpening();
    if (dummyDriver()) return false;
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open();
    if (!mixer) return false;
    useBackend(std::move(mixer));
    return true;
}

void AudioSystem::openDeviceInBackground() {
    if (m_opening.valid() || dummyDriver()) return;
    // The worker only touches the audio subsystem, which nothing on the main thread uses
    // until the output is taken over there.
    m_opening = std::async(std::launch::async, [] { return MixerAudioBackend::open(); });
    if (!m_watching) m_engine.addPhaseHook(FramePhase::Input, [this] { takeOpenedDevice(); });
    m_watching = true;
}

void AudioSystem::takeOpenedDevice() {
    if (!m_opening.valid() || m_opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    finishOpening();
}

void AudioSystem::finishOpening() {
    if (!m_opening.valid()) return;
    std::unique_ptr<MixerAudioBackend> mixer = m_opening.get();
    if (mixer) useBackend(std::move(mixer));
}

void AudioSystem::useBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    m_backend = std::move(backend);
    m_backend->setMasterVolume(m_listenerVolume);
    ++m_generation;
}

void AudioSystem::setListenerVolume(float volume) {
    m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    m_backend->setMasterVolume(m_listenerVolume);
}

} // namespace plat
