#pragma once
#include <cstdint>
#include <string>

namespace pipette::test {

// The bytes of a mono 16-bit WAV file of silence lasting `seconds` at 8000 Hz.
inline std::string silentWav(double seconds) {
    auto put16 = [](std::string& s, uint32_t v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); };
    auto put32 = [&](std::string& s, uint32_t v) { put16(s, v & 0xFFFF), put16(s, v >> 16); };
    const uint32_t rate = 8000, frames = static_cast<uint32_t>(seconds * rate + 0.5);
    std::string body = "WAVEfmt ";
    put32(body, 16), put16(body, 1), put16(body, 1), put32(body, rate), put32(body, rate * 2), put16(body, 2), put16(body, 16);
    body += "data", put32(body, frames * 2), body += std::string(frames * 2, '\0');
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

} // namespace pipette::test
