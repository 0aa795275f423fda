/*
 * Checks sound from the WAV header up to a component playing in the scene. A small writer builds
 * WAV files in memory, good or spoiled, for the AudioClip parser. The source tests run an engine
 * on a manual clock with the silent backend, where a voice ends by elapsed time alone, so lengths
 * can be checked to the frame. The device tests steer SDL through environment variables to its
 * disk and dummy drivers and put the variables back afterwards. Replacing the backend ends the
 * voices of the old one, which several tests rely on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundSource.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "support/TempFolder.h"

namespace plat {
namespace {

// WAV numbers are little-endian, low byte first: 8000 is 0x1F40 and is written as 0x40, 0x1F.
void put16(std::string& s, uint16_t v) { s += char(v & 0xFF), s += char(v >> 8); }
void put32(std::string& s, uint32_t v) { put16(s, uint16_t(v & 0xFFFF)), put16(s, uint16_t(v >> 16)); }

// A WAV file of silence; fields can be spoiled to make bad files.
std::string wav(int frames, int channels = 1, int rate = 8000, int bits = 16, uint16_t format = 1,
                bool withData = true, int blockAlign = -1) {
    // A negative blockAlign means the right value is worked out, such as 4 bytes for 16-bit
    // stereo. Any other value goes into the header as given, while the data keeps its true size.
    int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    std::string fmt, data(static_cast<size_t>(frames) * static_cast<size_t>(channels * bits / 8), '\0');
    // These fields come to 16 bytes, the chunk size written below.
    put16(fmt, format), put16(fmt, uint16_t(channels)), put32(fmt, uint32_t(rate)), put32(fmt, uint32_t(rate * align));
    put16(fmt, uint16_t(align)), put16(fmt, uint16_t(bits));
    std::string body = "WAVE";
    body += "fmt ", put32(body, 16), body += fmt;
    // The size says 3, but chunks start at even offsets, so a fourth padding byte follows. A
    // reader that trusts the size alone would miss the data chunk.
    body += "LIST", put32(body, 3), body += "abc", body += '\0'; // an odd-sized chunk to skip
    if (withData) body += "data", put32(body, uint32_t(data.size())), body += data;
    std::string file = "RIFF";
    // The size counts what follows it, "WAVE" included, but not the eight bytes of "RIFF" and the
    // size itself.
    put32(file, uint32_t(body.size()));
    return file + body;
}

TEST(AudioClipParse, LengthComesFromTheHeader) {
    auto clip = AudioClip::fromBytes(wav(22050, 2, 44100, 16), "AudioClip/pop_in");
    ASSERT_TRUE(clip);
    // 22050 frames at 44100 per second, whatever the number of channels. The name is the last part
    // of the path.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->name(), "pop_in");
    EXPECT_EQ(clip->channels(), 2);
    // Format 3 with 32 bits is floating-point samples, accepted next to the integer format 1.
    EXPECT_TRUE(AudioClip::fromBytes(wav(100, 1, 8000, 32, 3), "floats"));
}

TEST(AudioClipParse, BadFilesAreRefusedWithAReason) {
    struct Case {
        std::string bytes;
        const char* why;
    };
    std::string notRiff = wav(10);
    notRiff[0] = 'X';
    // 0x55 is 85 in the message. A block of 3 bytes contradicts 16-bit stereo, which needs 4.
    // Cutting at 30 bytes leaves 20 bytes of headers and only 10 of the 16 format bytes.
    const Case cases[] = {
        {"", "no RIFF/WAVE header"},
        {notRiff, "no RIFF/WAVE header"},
        {wav(10, 1, 8000, 16, 1, false), "no data chunk"},
        {wav(10, 1, 8000, 16, 0x55), "sample format 85"},
        {wav(10, 1, 8000, 12), "sample format 1/12"},
        {wav(10, 2, 8000, 16, 1, true, 3), "inconsistent format chunk"},
        {wav(10).substr(0, 30), "short format chunk"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(AudioClip::fromBytes(c.bytes, "AudioClip/bad"));
        EXPECT_TRUE(log.contains(LogLevel::Error, c.why)) << c.why;
    }
}

struct SourceTest : ::testing::Test {
    Engine engine;
    // 4000 frames at the default rate of 8000 last 0.5 s, which is 30 frames of the engine.
    std::shared_ptr<AudioClip> halfSecond = AudioClip::fromBytes(wav(4000), "AudioClip/ink_goal");
    SoundSource* source = nullptr;
    void SetUp() override {
        // A manual clock with a fixed step makes each frame exactly 1/60 s, independent of how
        // fast the test runs.
        engine.time().setClock(std::make_shared<ManualClock>());
        engine.setFrameStep(1.0 / 60.0);
        source = engine.createObject("Source")->addComponent<SoundSource>();
        source->setClip(halfSecond);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }
};

TEST_F(SourceTest, OneShotStopsAfterItsLength) {
    EXPECT_STREQ(engine.service<AudioSystem>().backend().name(), "silent");
    source->play();
    EXPECT_TRUE(source->isPlaying());
    frames(29);
    EXPECT_TRUE(source->isPlaying()); // 29/60 s in
    frames(1);
    EXPECT_FALSE(source->isPlaying()); // 0.5 s
}

TEST_F(SourceTest, LoopPlaysUntilStopped) {
    source->setLoop(true);
    source->play();
    frames(300);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceTest, DisabledOrDestroyedSourceGoesQuiet) {
    // A looping voice does not end by itself, so silence further down can only come from disabling
    // or destroying the source.
    source->setLoop(true);
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine.service<AudioSystem>().backend().playingCount(), 0);
    source->setEnabled(true);
    EXPECT_FALSE(source->isPlaying()); // enabling does not resume...
    source->setPlayOnEnable(true);
    source->setEnabled(false);
    source->setEnabled(true);
    EXPECT_TRUE(source->isPlaying()); // ... unless it plays on enable
    // The frame that follows lets the destruction take effect before the voices are counted.
    engine.destroy(&source->object());
    frames(1);
    EXPECT_EQ(engine.service<AudioSystem>().backend().playingCount(), 0);
}

TEST_F(SourceTest, ListenerVolumeIsClampedAndANewOutputEndsOldVoices) {
    AudioSystem& audio = engine.service<AudioSystem>();
    audio.setListenerVolume(0.0f);
    source->play();
    EXPECT_TRUE(source->isPlaying()); // muted sounds still play
    audio.setListenerVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f);
    // The new backend's clock stands still at 0, so the voice cannot have run out: it is gone
    // because its backend was replaced.
    audio.useBackend(std::make_unique<SilentAudioBackend>([] { return 0.0; }));
    EXPECT_FALSE(source->isPlaying());
}

// SDL's disk driver stands in for a sound card: it plays into a file.
TEST_F(SourceTest, ABackgroundOpenPlaysSilentlyUntilAFrameFindsTheCardOpen) {
    // The value is copied because setenv may invalidate the pointer. Afterwards the pointer only
    // tells whether the variable was set at all.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    pipette::test::TempFolder folder;
    // SDL reads these when it opens the device, so they must be set before the background open
    // starts.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", folder.file("out.raw").c_str(), 1);
    AudioSystem& audio = engine.service<AudioSystem>();
    audio.openDeviceInBackground();
    EXPECT_TRUE(audio.deviceOpening());
    source->setLoop(true);
    source->play();
    EXPECT_TRUE(source->isPlaying()); // on the silent output meanwhile
    EXPECT_STREQ(audio.backend().name(), "silent");
    // Only a frame takes the card over; the wait is for the worker, however long it takes.
    for (int i = 0; i < 5000 && audio.deviceOpening(); ++i) {
        // With 5000 rounds of at least 2 ms the wait gives up after 10 s or a little more.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frames(1);
    }
    // The result is kept and the skip comes last, because GTEST_SKIP leaves the function and would
    // leave the variables changed.
    bool mixer = std::strcmp(audio.backend().name(), "SDL2_mixer") == 0;
    EXPECT_FALSE(audio.deviceOpening());
    if (mixer) {
        EXPECT_FALSE(source->isPlaying()); // the silent voice ended with its output
        source->play();
        EXPECT_TRUE(source->isPlaying());
    }
    // The engine belongs to the fixture and outlives the local folder, so the card is given up
    // here while the folder for its output file still exists.
    audio.useBackend(std::make_unique<SilentAudioBackend>([] { return 0.0; })); // closes the card
    unsetenv("SDL_DISKAUDIOFILE");
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    if (!mixer) GTEST_SKIP() << "SDL has no disk audio driver here";
}

TEST(AudioDevice, DummyDriverStaysSilent) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    // openDevice refuses the dummy driver and keeps the silent backend, whereas
    // MixerAudioBackend::open in the next test accepts it.
    EXPECT_FALSE(engine.service<AudioSystem>().openDevice());
    EXPECT_STREQ(engine.service<AudioSystem>().backend().name(), "silent");
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, MixerDecodesAndTracksItsVoices) {
    // SDL's dummy driver gives the mixer a device without a sound card.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::open();
    // Restored right after opening, before the skip below can leave the test.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    if (!mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    auto loop = AudioClip::fromBytes(wav(8000), "AudioClip/loop");
    int a = mixer->start(loop, 0.5f, true);
    int b = mixer->start(loop, 1.0f, true);
    // Voice numbers start above 0, since 0 is the answer when nothing could be started, as with
    // the null clip below.
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mixer->isPlaying(a));
    // The same clip plays as two separate voices, and stopping one leaves the other running.
    mixer->stop(a);
    EXPECT_FALSE(mixer->isPlaying(a));
    EXPECT_TRUE(mixer->isPlaying(b));
    EXPECT_EQ(mixer->start(nullptr, 1.0f, false), 0);
}

} // namespace
} // namespace plat
