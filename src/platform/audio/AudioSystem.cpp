#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"

namespace plat {

AudioSystem::AudioSystem(Engine& engine) {
    Engine* e = &engine;
    m_backend = std::make_unique<SilentAudioBackend>([e] { return e->time().realTime(); });
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::openDevice() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) {
        Log::info("audio: SDL_AUDIODRIVER=dummy, sounds are silent");
        return false;
    }
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open();
    if (!mixer) return false;
    useBackend(std::move(mixer));
    return true;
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
