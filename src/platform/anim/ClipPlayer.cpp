/*
 * Plays one clip at a time by moving m_time forward each frame, firing the events passed and then
 * writing the pose through a ClipBinding. Starting a clip goes through select, which binds it to
 * the object, and sets m_fresh so that the next animate shows the current time without advancing.
 * Enabling and disabling only join and leave the AnimationSystem; the clip, its time and the
 * playing flag stay as they were.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/anim/AnimClip.h"
#include "platform/anim/ClipBinding.h"
#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

PLAT_DEFINE_COMPONENT(ClipPlayer)

ClipPlayer::ClipPlayer() = default;
ClipPlayer::~ClipPlayer() = default;

// Play is bound to playByName, so an empty argument starts the default clip.
void ClipPlayer::describe(ClassBuilder<ClipPlayer>& c) {
    c.field("Clip", &ClipPlayer::Clip)
        .field("Clips", &ClipPlayer::Clips)
        .field("PlayAutomatically", &ClipPlayer::PlayAutomatically)
        .field("UnscaledTime", &ClipPlayer::UnscaledTime)
        .method("Play", &ClipPlayer::playByName)
        .method("Stop", &ClipPlayer::stop);
}

void ClipPlayer::setClip(std::shared_ptr<AnimClip> clip) {
    // The path must be read before the pointer is moved from. Setting the default leaves a clip
    // that is already running alone.
    std::string path = clip ? clip->path() : std::string();
    Clip = Asset<AnimClip>(std::move(clip), std::move(path));
}

void ClipPlayer::addClip(std::shared_ptr<AnimClip> clip) {
    std::string path = clip ? clip->path() : std::string();
    Clips.emplace_back(std::move(clip), std::move(path));
}

std::shared_ptr<AnimClip> ClipPlayer::clip(const std::string& name) const {
    // The default clip wins over an entry of Clips with the same name.
    if (Clip && (name.empty() || Clip->name() == name)) return Clip.value;
    for (const auto& c : Clips)
        if (c && c->name() == name) return c.value;
    return nullptr;
}

bool ClipPlayer::select(const std::shared_ptr<AnimClip>& c) {
    if (!c) return false;
    // A different clip starts stopped and at 0, while the same clip keeps its time, which lets
    // play go on from there.
    if (c != m_clip) {
        m_clip = c;
        m_time = 0.0;
        m_playing = false;
    }
    // Bound again on every start, so objects created since the last play are found.
    m_binding = std::make_shared<ClipBinding>(m_clip, object());
    return true;
}

bool ClipPlayer::play() {
    if (!Clip) {
        Log::error("clip player on " + object().path() + " has no default clip");
        return false;
    }
    return play(Clip->name());
}

bool ClipPlayer::play(const std::string& name) {
    std::shared_ptr<AnimClip> c = clip(name);
    if (!c) {
        Log::error("clip player on " + object().path() + " has no clip " + name);
        return false;
    }
    if (m_playing && c == m_clip) return true; // already running: it goes on
    // Must come before m_playing is set, because select clears it when the clip changes.
    select(c);
    m_playing = true;
    m_fresh = true;
    return true;
}

void ClipPlayer::stop() {
    m_playing = false;
    m_fresh = false;
    m_time = 0.0;
}

bool ClipPlayer::isPlaying(const std::string& name) const { return m_playing && m_clip && m_clip->name() == name; }

void ClipPlayer::setNormalizedTime(float t, const std::string& name) {
    std::shared_ptr<AnimClip> c = clip(name);
    if (!c) {
        Log::error("clip player on " + object().path() + " has no clip " + (name.empty() ? "(default)" : name));
        return;
    }
    if (c != m_clip) select(c);
    // 0.5 on a clip of 2 seconds gives 1.0. Events between the old and new time are not fired.
    m_time = static_cast<double>(t) * c->length();
    m_fresh = m_playing; // a running clip shows the new time before advancing again
}

float ClipPlayer::normalizedTime() const { return m_clip ? static_cast<float>(m_clip->normalizedTime(m_time)) : 0.0f; }

void ClipPlayer::sample() {
    if (!m_clip) return;
    if (!m_binding) m_binding = std::make_shared<ClipBinding>(m_clip, object());
    m_binding->apply(m_clip->clipTime(m_time));
}

void ClipPlayer::sampleAt(float t, const std::string& name) {
    setNormalizedTime(t, name);
    sample();
}

void ClipPlayer::onEnable() {
    engine().service<AnimationSystem>().add(this);
    // If the default clip was still running when the player was disabled, play returns at once and
    // it goes on from where it was.
    if (PlayAutomatically && Clip) play();
}

void ClipPlayer::onDisable() { engine().service<AnimationSystem>().remove(this); }

void ClipPlayer::animate(float deltaTime, float unscaledDeltaTime) {
    if (!m_playing || !m_clip) return;
    double from = m_time;
    bool inclusive = false;
    if (m_fresh) {
        m_fresh = false;
        inclusive = m_time <= 0.0;
    } else {
        m_time += UnscaledTime ? unscaledDeltaTime : deltaTime;
    }
    // Local references keep both alive while event handlers select another clip.
    std::shared_ptr<ClipBinding> binding = m_binding;
    std::shared_ptr<AnimClip> playing = m_clip;
    if (binding && !binding->fireEvents(from, m_time, inclusive, *this)) return;
    // A handler may have switched clips, stopped the player or moved the time; writing the pose
    // now would undo its choice or show a stale one.
    if (m_clip != playing || !m_playing || m_fresh) return; // an event changed what plays
    // With a length of 1.0, a step from 0.98 to 1.03 shows the pose at exactly 1.0, then rewinds
    // so the next play starts over.
    if (!m_clip->loop() && m_time >= m_clip->length()) {
        binding->apply(m_clip->length());
        m_playing = false;
        m_time = 0.0;
        return;
    }
    binding->apply(m_clip->clipTime(m_time));
}

} // namespace plat
