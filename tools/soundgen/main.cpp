// soundgen: the game's sound effects, synthesised.
//
//   soundgen [--out FOLDER]    (default content/AudioClip)
//
// "pop_in" (paint drawn into the dropper), "pop_out" (paint dropped), "ink_goal" (a region got its
// colour), "level_complete", "按钮" (a soft button click), and the shop's "page_slide",
// "car_select", "skin_unlock_select" (one step of the random unlock) and "car_reward_get" (the
// unlock lands), as 16-bit PCM mono 44.1 kHz WAV.
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "soundgen/Synth.h"
#include "soundgen/WavWriter.h"

#ifndef PIPETTE_CONTENT_DIR
#define PIPETTE_CONTENT_DIR "content"
#endif

namespace {
using soundgen::Synth;

std::vector<double> popIn() {
    // Suction: a rising bloop with a little wet noise at the start.
    Synth s(0.24);
    s.tone(0.0, 0.22, 240.0, 760.0, 1.0, 0.008, 0.07, 0.25);
    s.noise(0.0, 0.05, 0.25, 0.012, 0.3);
    return s.finish(0.7);
}

std::vector<double> popOut() {
    // A drop landing: a quick falling plop.
    Synth s(0.22);
    s.tone(0.0, 0.2, 880.0, 280.0, 1.0, 0.004, 0.06, 0.2);
    s.tone(0.012, 0.08, 1500.0, 900.0, 0.25, 0.002, 0.02);
    return s.finish(0.7);
}

std::vector<double> inkGoal() {
    // Two bright bell notes a fifth apart: this region is right.
    Synth s(0.9);
    s.bell(0.0, 1318.5, 0.8, 0.16);
    s.bell(0.07, 1975.5, 0.6, 0.18);
    return s.finish(0.6);
}

std::vector<double> levelComplete() {
    // A rising major arpeggio into a held chord.
    Synth s(1.7);
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) s.tone(i * 0.12, 0.5, notes[i], notes[i], 0.6, 0.005, 0.18, 0.3, 0.1);
    for (int i = 0; i < 4; ++i) s.tone(0.5, 1.2, notes[i], notes[i], 0.35, 0.01, 0.45, 0.2);
    s.bell(0.5, 2093.0, 0.25, 0.25);
    return s.finish(0.7);
}

std::vector<double> buttonClick() {
    // Short and soft so it sits under everything else.
    Synth s(0.05);
    s.tone(0.0, 0.04, 1700.0, 1200.0, 0.6, 0.001, 0.006);
    s.noise(0.0, 0.03, 0.3, 0.004, 0.15);
    return s.finish(0.45);
}
std::vector<double> pageSlide() {
    // A soft whoosh: low-passed noise that swells and fades as the page goes by, over a faint
    // falling hum.
    Synth s(0.3);
    const double swell[8] = {0.15, 0.35, 0.6, 0.85, 1.0, 0.8, 0.5, 0.25};
    for (int i = 0; i < 8; ++i) s.noise(i * 0.022, 0.09, swell[i], 0.03, 0.06 + i * 0.01);
    s.tone(0.0, 0.26, 420.0, 260.0, 0.08, 0.04, 0.1);
    return s.finish(0.55);
}

std::vector<double> carSelect() {
    // A bright pick: two quick notes a fifth up, with a touch of click in front.
    Synth s(0.22);
    s.tone(0.0, 0.08, 784.0, 784.0, 0.7, 0.002, 0.03, 0.3, 0.1);
    s.tone(0.05, 0.16, 1174.7, 1174.7, 0.8, 0.002, 0.05, 0.25, 0.08);
    s.noise(0.0, 0.02, 0.2, 0.004, 0.4);
    return s.finish(0.65);
}

std::vector<double> skinUnlockSelect() {
    // One tick of the roulette: short enough for its fastest pace (a tenth of a second).
    Synth s(0.08);
    s.tone(0.0, 0.07, 1320.0, 1250.0, 0.8, 0.001, 0.018, 0.35);
    s.noise(0.0, 0.015, 0.25, 0.003, 0.5);
    return s.finish(0.55);
}

std::vector<double> carRewardGet() {
    // The unlock lands: a quick rising run of bells into a sparkling held chord.
    Synth s(1.3);
    const double run[4] = {783.99, 1046.5, 1318.5, 1568.0};
    for (int i = 0; i < 4; ++i) s.bell(i * 0.07, run[i], 0.5 + i * 0.1, 0.14);
    const double chord[3] = {523.25, 659.25, 783.99};
    for (double f : chord) s.tone(0.28, 1.0, f, f, 0.3, 0.01, 0.35, 0.25, 0.1);
    s.bell(0.3, 2093.0, 0.35, 0.22);
    s.bell(0.42, 2637.0, 0.2, 0.2);
    return s.finish(0.7);
}
} // namespace

int main(int argc, char** argv) {
    std::string out = std::string(PIPETTE_CONTENT_DIR) + "/AudioClip";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::cerr << "usage: soundgen [--out FOLDER]\n";
            return 2;
        }
    }
    const std::vector<std::pair<std::string, std::function<std::vector<double>()>>> sounds = {
        {"pop_in", popIn}, {"pop_out", popOut}, {"ink_goal", inkGoal}, {"level_complete", levelComplete},
        {"\xE6\x8C\x89\xE9\x92\xAE", buttonClick}, // "按钮"
        {"page_slide", pageSlide}, {"car_select", carSelect}, {"skin_unlock_select", skinUnlockSelect},
        {"car_reward_get", carRewardGet}};
    int failures = 0;
    for (const auto& [name, make] : sounds) {
        std::string error;
        if (!soundgen::WavWriter::write(out + "/" + name + ".wav", make(), error)) {
            std::cerr << error << "\n";
            ++failures;
        }
    }
    std::cout << "soundgen: " << sounds.size() - static_cast<size_t>(failures) << " sounds written to " << out << "\n";
    return failures ? 1 : 0;
}
