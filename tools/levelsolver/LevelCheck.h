#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "core/solver/LevelSolver.h"

namespace pipette {

// Reads level templates and level tables from a content folder and runs the solver over them:
// the content check that keeps an unsolvable or malformed level from shipping.
class LevelCheck {
public:
    struct Level {
        std::vector<glm::vec4> targets, paints; // per region, in the Level's paintFloors order
        LevelSolver::Puzzle puzzle;
    };

    // The regions of a level template (the object tree JSON). False with `error` when the tree
    // has no Level component, a paintFloors entry does not lead to a PaintFloor, or a colour is malformed.
    static bool readLevel(const nlohmann::json& tree, Level& level, std::string& error);
    static bool readLevelFile(const std::string& file, Level& level, std::string& error);
    // The level names of a table asset in row order. False with `error` when a row lacks a field.
    static bool readTable(const nlohmann::json& table, std::vector<std::string>& names, std::string& error);

    explicit LevelCheck(std::string contentDir, LevelSolver::Options options = LevelSolver::Options{});
    // Checks both tables and every level they name; prints one line per level to `out` and
    // every problem to `err`. Returns the number of problems.
    int checkAll(std::ostream& out, std::ostream& err);
    // Solves Levels/<name>; false with `error` when it cannot be read.
    bool solveLevel(const std::string& name, Level& level, LevelSolver::Result& result, std::string& error);

    static std::string describe(const std::string& name, const Level& level, const LevelSolver::Result& result);

private:
    int checkTable(const std::string& resource, bool tutorials, std::ostream& out, std::ostream& err);
    int checkTutorialSettings(std::ostream& err);
    static std::string checkTutorial(const Level& level);

    std::string m_content;
    LevelSolver::Options m_options;
    std::map<std::string, bool> m_checked; // level name -> passed, so levels shared by both tables run once
    std::vector<std::string> m_tutorialLevels; // the first rows of table A, which the hand guides
};

} // namespace pipette
