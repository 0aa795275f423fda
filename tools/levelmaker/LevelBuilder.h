#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "contentkit/JsonWriter.h"
#include "contentkit/MeshData.h"
#include "core/solver/LevelSolver.h"
#include "levelmaker/LevelSource.h"

namespace levelmaker {

// Turns a checked source into the level template: one region object per source region with its
// slab mesh, collider and paint, an outline child, and the root's Level and LevelMaker settings.
class LevelBuilder {
public:
    // The settings written into the root's LevelMaker component (world units).
    struct Settings {
        double pictureWidth = 4.0;      // the canvas width maps to this many world units
        double zSize = 0.02;            // slab height of the lowest regions
        double layerStep = 0.006;       // each region lying over another is raised by this much
        double borderWidth = 0.06;
        double borderLift = 0.0015;     // outline edges above the slab top
        double borderHeight = 0.004;    // outline middle line above the slab top (below the next layer)
        double regionDiscardThreshold = 0.01; // world area; smaller regions are refused as untappable
        // Tutorial hand positions: 1242 x 2688 layout, centred. The game camera fits the picture to
        // the screen width, so one world unit covers the same share of the width on every phone.
        double handPixelsPerUnit = 221.5;
    };

    struct Built {
        contentkit::Json tree;           // the level template
        contentkit::Json tutorial;       // a TutorialSettings entry, or null
        pipette::LevelSolver::Puzzle puzzle;
        std::vector<std::vector<glm::dvec2>> worldOutlines; // per region, world x-z, counter-clockwise
        std::vector<contentkit::MeshData> slabs;            // per region, object space
        std::vector<glm::dvec2> centres;                    // region object positions (world x-z)
    };

    LevelBuilder() : m_settings() {}
    explicit LevelBuilder(Settings settings) : m_settings(settings) {}
    // False with a message naming the file and the region when the level cannot be built or played:
    // a region too small to tap, paint that does not balance, no solution, or nothing to do.
    bool build(const LevelSource& source, Built& out, pipette::LevelSolver::Result& solution, std::string& error) const;
    const Settings& settings() const { return m_settings; }

    static std::string hex(const glm::vec4& c);

private:
    std::vector<int> layers(const std::vector<std::vector<glm::dvec2>>& outlines, const std::vector<size_t>& order) const;
    static bool checkBalance(const LevelSource& source, std::string& error);

    Settings m_settings;
};

} // namespace levelmaker
