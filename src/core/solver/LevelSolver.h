#pragma once
// The paint puzzle reduced to colour ids, and the shortest tap sequence that solves it.
// Kept free of content and tool code so the game's autoplay bot can link it as it is.
#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace pipette {

class LevelSolver {
public:
    // The dropper holds at most this many colours, last drawn on top.
    static constexpr int kDropperCapacity = 3;
    // Limits of the packed state (4 bits per region or dropper slot in 128 bits).
    static constexpr int kMaxRegions = 29;
    static constexpr int kMaxColours = 15;

    // One paint region in level order. Colour ids: 0 is no paint, 1.. are the level's colours.
    // target 0: the region needs no paint (a palette well or free space); paint 0: it is empty.
    struct Region {
        int target = 0;
        int paint = 0;
    };
    struct Puzzle {
        std::vector<Region> regions;
        std::vector<int> dropper; // bottom first, top (next to drop) last
    };

    enum class Status { Solved, AlreadySolved, Unsolvable, SearchLimit, Invalid };
    struct Options {
        size_t maxStates = 3000000; // distinct states (up to the region symmetries) before giving up
    };
    struct Result {
        Status status = Status::Invalid;
        std::vector<int> taps;   // region indices, in order
        size_t statesVisited = 0;
        int maxDropperDepth = 0; // most colours held at once along the solution
        std::string message;     // why, when not solved
        bool solved() const { return status == Status::Solved || status == Status::AlreadySolved; }
    };

    // Colours compare equal as the game compares them: squared component differences summing
    // below 1e-5 * 1e-5 in single precision.
    static bool sameColour(const glm::vec4& a, const glm::vec4& b);
    // Maps the RGBA colours of a live or stored level to ids; (0, 0, 0, 0) is id 0.
    static Puzzle fromColours(const std::vector<glm::vec4>& targets, const std::vector<glm::vec4>& paints,
                              const std::vector<glm::vec4>& dropper);

    // One tap as the play controller applies it: a region holding paint is drawn into the dropper
    // unless the dropper is full; an empty region receives the top colour unless the dropper is
    // empty. False when the tap changes nothing (full dropper, or empty region and dropper).
    static bool tap(Puzzle& puzzle, int region);
    // Every region that needs paint holds its target colour.
    static bool isSolved(const Puzzle& puzzle);
    // Empty when the puzzle is usable, otherwise what is wrong with it.
    static std::string validate(const Puzzle& puzzle);

    // Breadth-first search for a shortest tap sequence.
    static Result solve(const Puzzle& puzzle, const Options& options);
    static Result solve(const Puzzle& puzzle) { return solve(puzzle, Options{}); }
    static const char* statusName(Status status);
};

} // namespace pipette
