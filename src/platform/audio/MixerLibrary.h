#pragma once
#include <SDL_mixer.h>

namespace plat {

// SDL2_mixer, loaded when the sound card is first opened instead of with the program. It brings
// a dozen codec libraries the game never uses (a MIDI synthesiser with its sound server, trackers,
// MP3, FLAC, Opus, Vorbis) whose loading and relocation every start paid before main(), headless
// runs included; the window's start now pays it on the thread that opens the card.
class MixerLibrary {
public:
    // Loaded once for the run and never unloaded; null (logged) when it is missing or too old.
    // Safe to call from any thread.
    static const MixerLibrary* get();

    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_MasterVolume) MasterVolume = nullptr;

private:
    MixerLibrary() = default;
    bool load();
};

} // namespace plat
