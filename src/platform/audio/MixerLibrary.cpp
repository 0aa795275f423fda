/*
 * Loads SDL2_mixer at run time and fills a table of its functions. get() runs load() on the first
 * call and hands out the table if every function was found, otherwise null, so callers need to
 * test one pointer instead of ten.
 */
#include "platform/audio/MixerLibrary.h"

#include <SDL.h>

#include <string>

#include "platform/base/Log.h"

namespace plat {
namespace {
// The versioned name first: the bare one is only there where the development files are.
const char* const kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "SDL2_mixer.dll",
                                     "libSDL2_mixer-2.0.0.dylib"};

// F is deduced from the member passed in, so the address is cast to the type the mixer's header
// declares.
template <class F> bool resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return function != nullptr;
}
} // namespace

const MixerLibrary* MixerLibrary::get() {
    // Initialising a local static runs once, with other threads waiting for it. A failure is
    // remembered as well: later calls return null without another attempt.
    static const MixerLibrary* library = [] {
        static MixerLibrary loaded;
        return loaded.load() ? &loaded : nullptr;
    }();
    return library;
}

bool MixerLibrary::load() {
    void* library = nullptr;
    for (const char* name : kLibraryNames)
        if ((library = SDL_LoadObject(name))) break;
    if (!library) {
        Log::warning(std::string("audio: SDL2_mixer cannot be loaded (") + SDL_GetError() + "); sounds are silent");
        return false;
    }
    // The chain stops at the first missing name, so the error logged below belongs to that one.
    bool ok = resolve(library, "Mix_OpenAudio", OpenAudio) && resolve(library, "Mix_AllocateChannels", AllocateChannels) &&
              resolve(library, "Mix_CloseAudio", CloseAudio) && resolve(library, "Mix_LoadWAV_RW", LoadWAV_RW) &&
              resolve(library, "Mix_FreeChunk", FreeChunk) && resolve(library, "Mix_PlayChannelTimed", PlayChannelTimed) &&
              resolve(library, "Mix_HaltChannel", HaltChannel) && resolve(library, "Mix_Playing", Playing) &&
              resolve(library, "Mix_Volume", Volume) && resolve(library, "Mix_MasterVolume", MasterVolume);
    if (!ok) {
        Log::warning(std::string("audio: SDL2_mixer lacks a function the game needs (") + SDL_GetError() +
                     "); sounds are silent");
        // Pointers resolved before the failure lose their target here, which is why get() returns
        // null instead of the table.
        SDL_UnloadObject(library);
    }
    return ok;
}

} // namespace plat
