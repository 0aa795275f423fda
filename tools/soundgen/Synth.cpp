/*
 * Mixes short sounds by adding tones and filtered noise into one buffer of samples whose length is
 * fixed at construction. Calls may overlap in time, since each adds to what is there, and anything
 * past the end of the buffer is cut off. Levels are only relative until finish scales the whole
 * mix, so finish comes last and once: it changes the buffer in place.
 */
#include "soundgen/Synth.h"

#include <algorithm>
#include <cmath>

#include "soundgen/WavWriter.h"

namespace soundgen {
namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = WavWriter::kSampleRate;
} // namespace

Synth::Synth(double seconds) : m_buf(static_cast<size_t>(seconds * kRate), 0.0) {}

// A linear congruential generator that relies on unsigned wrap-around. The low 8 bits, the least
// random ones, are dropped, and the other 24 map to [-1, 1). The state runs on between calls, so
// adding or reordering noise changes the later noise too.
double Synth::random() {
    m_seed = m_seed * 1664525u + 1013904223u;
    return static_cast<double>(m_seed >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
}

void Synth::tone(double start, double length, double f0, double f1, double gain, double attack, double decay,
                 double harmonic2, double harmonic3) {
    size_t first = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < m_buf.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Equal times give equal pitch ratios: halfway from 240 to 760 Hz it is at about 427,
        // their geometric mean. Both frequencies must be above zero.
        double f = f0 * std::pow(f1 / f0, t / length);
        // The phase is summed up step by step because the frequency moves; sin(2 pi f t) with a
        // changing f would sweep wrongly.
        phase += kTwoPi * f / kRate;
        // Decay runs from the start, also during the attack, and must not be zero.
        double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        double v = std::sin(phase) + harmonic2 * std::sin(2.0 * phase) + harmonic3 * std::sin(3.0 * phase);
        m_buf[first + i] += gain * env * v;
    }
}

void Synth::bell(double start, double freq, double gain, double decay) {
    // Partial ratios of a small struck bar: bright but not harsh.
    const double ratio[4] = {1.0, 2.0, 2.76, 5.4};
    const double level[4] = {1.0, 0.35, 0.25, 0.08};
    const double speed[4] = {1.0, 1.4, 2.0, 3.5};
    // After six time constants the slowest partial is down to about 0.25 percent, so stopping
    // there is not heard as a cut.
    double length = decay * 6.0;
    for (int k = 0; k < 4; ++k) tone(start, length, freq * ratio[k], freq * ratio[k], gain * level[k], 0.003, decay / speed[k]);
}

void Synth::noise(double start, double length, double gain, double decay, double smoothing) {
    size_t first = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    double lp = 0.0;
    for (size_t i = 0; i < count && first + i < m_buf.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // A one-pole low-pass: each sample moves the value by the fraction smoothing towards the
        // new random one. 1 leaves the noise unfiltered; smaller values make it duller and also
        // quieter.
        lp += (random() - lp) * smoothing;
        m_buf[first + i] += gain * std::min(1.0, t / 0.002) * std::exp(-t / decay) * lp;
    }
}

std::vector<double> Synth::finish(double peak) {
    double top = 0.0;
    for (double v : m_buf) top = std::max(top, std::fabs(v));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (top > 0.0)
        for (double& v : m_buf) v *= peak / top;
    // 0.006 s is 264 samples, or the whole buffer if shorter. The last sample becomes exactly 0
    // and the factor rises going backwards, so the sound ends without a click.
    size_t fade = std::min(m_buf.size(), static_cast<size_t>(0.006 * kRate));
    for (size_t i = 0; i < fade; ++i) m_buf[m_buf.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    return m_buf;
}

} // namespace soundgen
