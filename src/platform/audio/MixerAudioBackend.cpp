/*
 * Maps voice ids onto SDL2_mixer's channels. start() gets a decoded chunk, lets the mixer pick a
 * free channel and records the pairing in both directions; later calls on a voice go through
 * channelOf(), which turns away ids whose channel has moved on. open() acquires the audio
 * subsystem and then the device, and the destructor gives them back.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/base/Log.h"

namespace plat {
namespace {
// Maps 0..1 to the mixer's integer range, 0.5 becoming 64 of 128. The clamp also keeps out
// negative values, which the mixer takes as a query instead of a new volume.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    const MixerLibrary* mix = MixerLibrary::get();
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("audio: no audio subsystem (") + SDL_GetError() + "); sounds are silent");
        return nullptr;
    }
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("audio: no audio device (") + Mix_GetError() + "); sounds are silent");
        // No object exists yet whose destructor would balance the successful init above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Channel numbers index m_channelVoice, so the mixer gets exactly as many channels as that
    // vector has entries.
    mix->AllocateChannels(kChannels);
    Log::info(std::string("audio: playing through ") + SDL_GetCurrentAudioDriver());
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(*mix));
}

MixerAudioBackend::~MixerAudioBackend() {
    // Teardown reverses the setup: playback halts before its chunks are freed, and the device
    // closes before the subsystem quits.
    m_mix.HaltChannel(-1);
    for (auto& [key, c] : m_chunks) m_mix.FreeChunk(c.chunk);
    m_mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = m_chunks.find(clip.get());
    if (it != m_chunks.end()) return it->second.chunk;
    const std::string& bytes = clip->bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets the mixer close the stream itself, on failure too. A failed decode is not cached,
    // so the next start of that clip tries and logs again.
    Mix_Chunk* chunk = rw ? m_mix.LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::error("audio: cannot decode " + clip->path() + ": " + Mix_GetError());
        return nullptr;
    }
    m_chunks[clip.get()] = {clip, chunk};
    return chunk;
}

int MixerAudioBackend::start(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    // The first -1 asks for any free channel, a loop count of -1 repeats without end, and the last
    // -1 sets no time limit.
    int ch = m_mix.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (ch < 0 || ch >= kChannels) {
        Log::warning("audio: every channel is busy; " + clip->path() + " is dropped");
        return 0;
    }
    // A channel keeps the volume of its previous voice, so it is set on each start.
    m_mix.Volume(ch, mixVolume(volume));
    int id = m_next++;
    // A clip that ended by itself leaves its id behind. If voice 5 ended on channel 2 and voice 9
    // now gets that channel, 5 is dropped here, which bounds the map by the channel count.
    if (int old = m_channelVoice[static_cast<size_t>(ch)]) m_voiceChannel.erase(old);
    m_channelVoice[static_cast<size_t>(ch)] = id;
    m_voiceChannel[id] = ch;
    return id;
}

int MixerAudioBackend::channelOf(int voice) const {
    auto it = m_voiceChannel.find(voice);
    if (it == m_voiceChannel.end() || m_channelVoice[static_cast<size_t>(it->second)] != voice) return -1;
    return it->second;
}

void MixerAudioBackend::stop(int voice) {
    // Looked up before the erase below, which would make the voice unknown.
    int ch = channelOf(voice);
    if (ch >= 0) m_mix.HaltChannel(ch);
    m_voiceChannel.erase(voice);
    if (ch >= 0) m_channelVoice[static_cast<size_t>(ch)] = 0;
}

bool MixerAudioBackend::isPlaying(int voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && m_mix.Playing(ch) != 0;
}

void MixerAudioBackend::setVolume(int voice, float volume) {
    int ch = channelOf(voice);
    if (ch >= 0) m_mix.Volume(ch, mixVolume(volume));
}

void MixerAudioBackend::setMasterVolume(float volume) { m_mix.MasterVolume(mixVolume(volume)); }

int MixerAudioBackend::playingCount() const { return m_mix.Playing(-1); }

} // namespace plat
