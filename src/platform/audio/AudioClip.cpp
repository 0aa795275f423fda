/*
 * Turns the bytes of a WAV file into a clip by walking its chunks just far enough to learn the
 * sample format and the playing time; samples are not decoded. loadResource reads the file and
 * passes the bytes to fromBytes, which does the checking. A clip is returned once every check has
 * passed, so a caller gets either a complete clip or null.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"

namespace plat {
namespace {
// Built byte by byte, so the result depends on neither host byte order nor alignment: 44 AC 00 00
// gives 44100. The caller must have checked that four bytes exist at this offset.
uint32_t le32(const std::string& b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::loadResource(Resources&, const std::string& path, const std::string& file) {
    auto bytes = Resources::readFile(file);
    if (!bytes) {
        Log::error("cannot read audio clip " + path);
        return nullptr;
    }
    return fromBytes(std::move(*bytes), path);
}

std::shared_ptr<AudioClip> AudioClip::fromBytes(std::string b, const std::string& path) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::error("audio clip " + path + " is not a playable WAV file: " + why);
        return nullptr;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return fail("no RIFF/WAVE header");
    auto clip = std::make_shared<AudioClip>();
    clip->m_path = path;
    uint16_t format = 0, blockAlign = 0;
    bool haveFormat = false;
    uint64_t dataSize = 0;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint64_t size = le32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return fail("short format chunk");
            format = le16(b, body);
            clip->m_channels = le16(b, body + 2);
            clip->m_sampleRate = static_cast<int>(le32(b, body + 4));
            blockAlign = le16(b, body + 12);
            clip->m_bits = le16(b, body + 14);
            // The extensible layout keeps the actual format code in the first two bytes of its
            // sub-format, at offset 24, so a 1 or 3 found there passes the checks below.
            if (format == 0xFFFE && size >= 26 && body + 26 <= b.size()) format = le16(b, body + 24); // extensible
            haveFormat = true;
        } else if (id == "data") {
            // A writer that never patched the size (streamed output) leaves 0 or too much: take what is there.
            dataSize = std::min<uint64_t>(size == 0 ? b.size() - body : size, b.size() - body);
            haveData = true;
            // The walk ends at the first data chunk, so a format chunk placed after it is not seen
            // and the file is refused.
            break;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next header at
        // 26.
        at = body + size + (size & 1);
    }
    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    bool pcm = format == 1 && (clip->m_bits == 8 || clip->m_bits == 16 || clip->m_bits == 24 || clip->m_bits == 32);
    bool floats = format == 3 && clip->m_bits == 32;
    if (!pcm && !floats) return fail("sample format " + std::to_string(format) + "/" + std::to_string(clip->m_bits) + " bits");
    // The block size must match the other fields, 2 channels of 16 bits giving 4. With at least
    // one channel and 8 bits it cannot be zero, which the division below relies on.
    if (clip->m_channels < 1 || clip->m_channels > 8 || clip->m_sampleRate < 1000 || clip->m_sampleRate > 384000 ||
        blockAlign != clip->m_channels * clip->m_bits / 8)
        return fail("inconsistent format chunk");
    // The integer division drops a partial last frame: 176400 bytes in blocks of 4 are 44100
    // frames, one second at 44100 Hz.
    clip->m_length = static_cast<float>(static_cast<double>(dataSize / blockAlign) / clip->m_sampleRate);
    clip->m_bytes = std::move(b);
    return clip;
}

// Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
std::string AudioClip::name() const { return m_path.substr(m_path.rfind('/') + 1); }

} // namespace plat
