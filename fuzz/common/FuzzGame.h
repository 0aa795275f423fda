#pragma once

namespace plat {
class Engine;
}

namespace pipette::fuzz {

// Once per process: a quiet log (a fuzzer's output is its own) and every component class of the
// engine and the game known by name, for content.
void registerGame();
// Sets up a fresh engine as a headless run steps: a manual clock, 1/60 s a frame.
void stepLikeHeadless(plat::Engine& engine);

} // namespace pipette::fuzz
