#pragma once
#include <cstdint>
#include <vector>

namespace soundgen {

// A few building blocks for short game sounds: tones with pitch sweeps, bell partials, filtered
// noise and envelopes, mixed into one buffer. Noise comes from a fixed-seed generator so the
// output is the same on every run.
class Synth {
public:
    explicit Synth(double seconds);

    // A sine whose frequency glides exponentially from f0 to f1, with an attack and an
    // exponential decay (time constant `decay`), starting at `start` seconds.
    void tone(double start, double length, double f0, double f1, double gain, double attack, double decay,
              double harmonic2 = 0.0, double harmonic3 = 0.0);
    // A bell: a fundamental and inharmonic partials that die away at different speeds.
    void bell(double start, double freq, double gain, double decay);
    // Low-passed white noise with a fast attack and exponential decay.
    void noise(double start, double length, double gain, double decay, double smoothing);

    // Scales so the loudest sample is `peak` and fades the last few milliseconds to silence.
    std::vector<double> finish(double peak);

private:
    double random();
    std::vector<double> m_buf;
    uint32_t m_seed = 0x2545F491u;
};

} // namespace soundgen
