/*
 * Plays clips on a pool of sound sources copied from one base source. A play call resolves the
 * name through GetClipByName, PlaySource takes a free source and starts it, and the DisableSource
 * routine watches it until it stops, then frees it and trims the pool. The enabled flag is the
 * pool's only record of which sources are in use. Init must have run before the pool can grow,
 * since it creates the source that gets copied.
 */
#include "device/audio/AudioManager.h"

#include "framework/ui/ObjectCopy.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(AudioManager)

void AudioManager::describe(plat::ClassBuilder<AudioManager>& c) {
    // baseSource and audioClipDic are left out because Init and GetClipByName fill them at run
    // time.
    c.field("audioClips", &AudioManager::audioClips)
        .field("clipResourcePath", &AudioManager::clipResourcePath)
        .field("emptySourceCount", &AudioManager::emptySourceCount)
        .field("audioSourceList", &AudioManager::audioSourceList)
        .method("PlayButtonSound", &AudioManager::PlayButtonSound);
}

void AudioManager::onCreate() {
    plat::Log::info("[AudioManager] Awake");
    Instance = handle<AudioManager>();
}

void AudioManager::Init() {
    plat::SceneObject* base = engine().createObject("BaseAudioSource", &transform());
    auto* source = base->addComponent<plat::SoundSource>();
    source->setPlayOnEnable(true);
    source->setLoop(false);
    // The base source is not put in audioSourceList, so it is neither handed out nor trimmed.
    // Clips are then indexed by name, and of two with the same name the later one wins.
    baseSource = source->handle<plat::SoundSource>();
    for (const auto& clip : audioClips)
        if (clip) audioClipDic[clip->name()] = clip.value;
}

void AudioManager::onDestroy() {
    if (baseSource) engine().destroy(baseSource.get());
    // Another manager may have taken over Instance since, and its handle must survive this one's
    // end.
    if (Instance.get() == this) Instance.reset();
}

void AudioManager::PlaySound(const std::string& clipName, float volume) { PlaySound(clipName, glm::vec3(0.0f), volume); }

void AudioManager::PlaySound(const std::string& clipName, const glm::vec3& pos, float volume) {
    PlaySound(GetClipByName(clipName), pos, volume);
}

void AudioManager::PlaySound(const std::shared_ptr<plat::AudioClip>& clip, const glm::vec3& pos, float volume) {
    if (!clip) return;
    // The source comes back enabled, and it is this routine that returns it to the pool.
    if (plat::SoundSource* source = PlaySource(clip, false, pos, volume))
        startRoutine(DisableSource(source->handle<plat::SoundSource>()));
}

plat::SoundSource* AudioManager::PlaySoundLoop(const std::string& clipName, float volume) {
    return PlaySoundLoop(clipName, glm::vec3(0.0f), volume);
}

plat::SoundSource* AudioManager::PlaySoundLoop(const std::string& clipName, const glm::vec3& pos, float volume) {
    auto clip = GetClipByName(clipName);
    if (!clip) return nullptr;
    plat::SoundSource* source = PlaySource(clip, true, pos, volume);
    // The watcher runs for loops too and ends once the caller stops the source. After that the
    // source may be reused or destroyed, so the returned pointer should not be kept past the stop.
    if (source) startRoutine(DisableSource(source->handle<plat::SoundSource>()));
    return source;
}

void AudioManager::PlayButtonSound() { PlaySound(ButtonSound, 1.0f); }

std::shared_ptr<plat::AudioClip> AudioManager::GetClipByName(const std::string& clipName) {
    auto known = audioClipDic.find(clipName);
    if (known != audioClipDic.end()) return known->second;
    plat::Log::info("<color=blue> 未序列化该音效 </color>" + clipName);
    if (clipResourcePath.empty()) {
        plat::Log::info("<color=blue> Resources路径为空 </color>" + clipName);
        return nullptr;
    }
    // Quiet: a missing clip is reported by the line below, not by the loader as well.
    auto clip = engine().service<plat::Resources>().load<plat::AudioClip>(clipResourcePath + "/" + clipName, true);
    if (!clip) {
        plat::Log::info("<color=red> Resources加载失败 </color>" + clipName);
        return nullptr;
    }
    // Only successful loads are remembered; a name that failed is looked up and logged again on
    // the next call.
    audioClipDic[clipName] = clip;
    return clip;
}

// Claims a source and starts it, but starts no watcher. A direct caller has to disable the source
// itself, or it stays busy in the pool.
plat::SoundSource* AudioManager::PlaySource(const std::shared_ptr<plat::AudioClip>& clip, bool loop,
                                            const glm::vec3& pos, float volume) {
    plat::SoundSource* source = GetOneEmptySource();
    if (!source) return nullptr;
    source->transform().setPosition(pos);
    source->setLoop(loop);
    source->setClip(clip);
    source->setVolume(volume);
    source->play();
    return source;
}

plat::SoundSource* AudioManager::GetOneEmptySource() {
    for (auto& entry : audioSourceList)
        if (entry && !entry->enabled()) {
            // Enabling claims the source at once, so a second sound requested in the same frame
            // cannot take it.
            entry->setEnabled(true);
            return entry.get();
        }
    if (!baseSource) {
        plat::Log::error("AudioManager: no base source to copy (not started yet)");
        return nullptr;
    }
    plat::SceneObject* copy = ObjectCopy::Copy(baseSource->object(), &transform());
    plat::SoundSource* source = copy ? copy->getComponent<plat::SoundSource>() : nullptr;
    if (!source) return nullptr;
    source->setEnabled(true);
    audioSourceList.push_back(source->handle<plat::SoundSource>());
    return source;
}

// Takes a handle, not a pointer, because the source can be destroyed during the wait. The loop
// also ends in that case, so the handle is tested again before use.
plat::Routine AudioManager::DisableSource(plat::Handle<plat::SoundSource> source) {
    while (source && source->isPlaying()) co_await plat::EndOfFrame{};
    if (source) source->setEnabled(false);
    DestroyEmptySource();
}

void AudioManager::DestroyEmptySource() {
    // Nothing is trimmed up to the limit, but past it every free source goes. With a limit of 3
    // and five sources of which two are busy, the three free ones are destroyed and two remain.
    if (static_cast<int>(audioSourceList.size()) <= emptySourceCount) return;
    std::vector<plat::Handle<plat::SoundSource>> kept;
    for (auto& entry : audioSourceList) {
        if (entry && entry->enabled()) {
            kept.push_back(entry);
            continue;
        }
        // The whole object is destroyed, since each pooled source came with its own copy. Entries
        // whose handle is already dead are simply dropped from the list.
        if (entry) engine().destroy(&entry->object());
    }
    audioSourceList.swap(kept);
}

} // namespace pipette
