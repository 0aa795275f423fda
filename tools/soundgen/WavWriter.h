#pragma once
#include <string>
#include <vector>

namespace soundgen {

// 16-bit PCM mono WAV files, the format the game's audio plays.
class WavWriter {
public:
    static constexpr int kSampleRate = 44100;
    // Samples in [-1, 1] (clipped); false with `error` when the file cannot be written.
    static bool write(const std::string& file, const std::vector<double>& samples, std::string& error);
};

} // namespace soundgen
