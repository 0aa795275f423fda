#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Asset.h"
#include "platform/runtime/Component.h"

namespace plat {
class AudioClip;
class SoundSource;
} // namespace plat

namespace pipette {

// Plays short sound effects by name. A clip is looked up in the scene's list first, then in the
// resource folder clipResourcePath (and remembered once found). Each sound plays on a source from
// a pool: an enabled source is busy, a disabled one is free; a watcher frees the source when its
// sound ends and then trims the pool back if it has grown past emptySourceCount.
//
// Whether the player hears anything is the listener volume's business (the sound setting sets
// it to 0 or 1); sources are taken and played at any volume.
//
// Watcher of one source, per frame:
//   at the play call     still playing -> wait for the end of the frame
//   each frame end       still playing -> wait again; stopped -> disable it, trim the pool
class AudioManager : public plat::Component {
    PLAT_COMPONENT(AudioManager, plat::Component)
public:
    static inline plat::Handle<AudioManager> Instance;
    static constexpr const char* ButtonSound = "按钮";

    std::vector<plat::Asset<plat::AudioClip>> audioClips;
    std::string clipResourcePath = "AudioClip";
    int emptySourceCount = 3;
    plat::Handle<plat::SoundSource> baseSource;
    std::vector<plat::Handle<plat::SoundSource>> audioSourceList;
    std::map<std::string, std::shared_ptr<plat::AudioClip>> audioClipDic;

    static void describe(plat::ClassBuilder<AudioManager>& c);

    void PlaySound(const std::string& clipName, float volume);
    void PlaySound(const std::string& clipName, const glm::vec3& pos, float volume);
    void PlaySound(const std::shared_ptr<plat::AudioClip>& clip, const glm::vec3& pos, float volume);
    // The looping source, for the caller to stop; it returns to the pool once stopped. Null when
    // no clip has that name.
    plat::SoundSource* PlaySoundLoop(const std::string& clipName, float volume);
    plat::SoundSource* PlaySoundLoop(const std::string& clipName, const glm::vec3& pos, float volume);
    void PlayButtonSound();

    std::shared_ptr<plat::AudioClip> GetClipByName(const std::string& clipName);
    plat::SoundSource* PlaySource(const std::shared_ptr<plat::AudioClip>& clip, bool loop, const glm::vec3& pos,
                                  float volume);
    plat::SoundSource* GetOneEmptySource();

    void onCreate() override;
    void onStart() override { Init(); }
    void onDestroy() override;

private:
    void Init();
    plat::Routine DisableSource(plat::Handle<plat::SoundSource> source);
    void DestroyEmptySource();
};

} // namespace pipette
