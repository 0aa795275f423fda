#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/solver/LevelSolver.h"
#include "svgimport/PictureRegions.h"

namespace svgimport {

// Chooses a picture's start: which regions start finished, which hold another region's paint,
// which start empty and which colours wait in wells, so that the solver's shortest solution lands
// on a wanted number of taps. Every try keeps the level maker's rules: each colour starts in as
// many regions as need it, something is left to do, and the solver finds an answer. Seeded: the
// same picture, seed and target give the same level.
class PuzzleDesigner {
public:
    struct Target {
        int taps = 8;
        uint32_t seed = 1;
        int tries = 400;
        int maxWells = 4;
    };
    struct Design {
        nlohmann::json source;                // a level source, as content/LevelSources holds
        pipette::LevelSolver::Result solution;
    };

    // False with `error` when no try solves (a picture whose every region has one colour can
    // still be designed: its regions start empty and wells hold the paint).
    static bool design(const PictureRegions& picture, const std::string& name, const Target& target, Design& out,
                       std::string& error);
};

} // namespace svgimport
