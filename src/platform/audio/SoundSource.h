#pragma once
#include <memory>

#include "platform/render/Asset.h"
#include "platform/runtime/Component.h"

namespace plat {

template <class T>
class ClassBuilder;
class AudioClip;

// Plays one clip at a time (not positioned: every source is heard the same wherever it is).
// play() starts the clip from its beginning, replacing what the source was playing; a source
// that is disabled, deactivated or destroyed goes quiet. With PlayOnEnable the clip starts
// whenever the source is enabled.
class SoundSource : public Component {
    PLAT_COMPONENT(SoundSource, Component)
public:
    Asset<AudioClip> Clip;
    float Volume = 1.0f;
    bool Loop = false;
    bool PlayOnEnable = false;

    SoundSource();
    ~SoundSource() override;
    static void describe(ClassBuilder<SoundSource>& c);

    const std::shared_ptr<AudioClip>& clip() const { return Clip.value; }
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return Volume; }
    void setVolume(float v); // clamped to [0, 1]; applies to what plays now
    bool loop() const { return Loop; }
    void setLoop(bool on) { Loop = on; } // for the next play()
    bool playOnEnable() const { return PlayOnEnable; }
    void setPlayOnEnable(bool on) { PlayOnEnable = on; }

    void play();
    void stop();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

private:
    int m_voice = 0;
    int m_generation = 0;
};

} // namespace plat
