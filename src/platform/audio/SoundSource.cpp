/*
 * Plays a clip through whichever backend the audio system currently has. A started voice is
 * remembered together with the backend generation it came from, and stop(), setVolume() and
 * isPlaying() compare that generation before using the id.
 */
#include "platform/audio/SoundSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

PLAT_DEFINE_COMPONENT(SoundSource)

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

void SoundSource::describe(ClassBuilder<SoundSource>& c) {
    c.field("Clip", &SoundSource::Clip)
        .field("Volume", &SoundSource::Volume)
        .field("Loop", &SoundSource::Loop)
        .field("PlayOnEnable", &SoundSource::PlayOnEnable)
        .method("Play", &SoundSource::play)
        .method("Stop", &SoundSource::stop);
}

void SoundSource::setClip(std::shared_ptr<AudioClip> clip) {
    std::string path = clip ? clip->path() : std::string();
    Clip = Asset<AudioClip>(std::move(clip), std::move(path));
}

void SoundSource::setVolume(float v) {
    Volume = std::clamp(v, 0.0f, 1.0f);
    AudioSystem& audio = engine().service<AudioSystem>();
    if (m_voice && m_generation == audio.backendGeneration()) audio.backend().setVolume(m_voice, Volume);
}

void SoundSource::play() {
    // Comes before the checks, so play() on a source without a clip still ends the previous sound.
    stop();
    if (!Clip || !isActiveAndEnabled()) return;
    AudioSystem& audio = engine().service<AudioSystem>();
    // Volume is a public field that can be set without setVolume(), hence the clamp. A start that
    // fails returns 0, which reads as not playing.
    m_voice = audio.backend().start(Clip.value, std::clamp(Volume, 0.0f, 1.0f), Loop);
    m_generation = audio.backendGeneration();
}

void SoundSource::stop() {
    if (!m_voice) return;
    AudioSystem& audio = engine().service<AudioSystem>();
    // Backends number their voices from 1, so an id from a replaced one could name another
    // source's sound in the new one.
    if (m_generation == audio.backendGeneration()) audio.backend().stop(m_voice);
    m_voice = 0;
}

bool SoundSource::isPlaying() const {
    if (!m_voice || !isActiveAndEnabled()) return false;
    const AudioSystem& audio = engine().service<AudioSystem>();
    return m_generation == audio.backendGeneration() && audio.backend().isPlaying(m_voice);
}

void SoundSource::onEnable() {
    if (PlayOnEnable && Clip) play();
}

} // namespace plat
