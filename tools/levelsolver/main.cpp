// levelsolver: shortest tap sequences for level templates, and the content check.
//
//   levelsolver --check [--content DIR]   every level of both level tables must be solvable
//   levelsolver [--content DIR] NAME...   prints the shortest solution of Levels/NAME
//   levelsolver --file FILE...            the same for level template files anywhere
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "levelsolver/LevelCheck.h"

#ifndef PIPETTE_CONTENT_DIR
// Fallback for builds that define no content folder; --content overrides either value.
#define PIPETTE_CONTENT_DIR "content"
#endif

namespace {
// Returns 2, which keeps a wrong command line distinct from exit code 1 for failed levels.
int usage() {
    std::cerr << "usage: levelsolver --check [--content DIR]\n"
                 "       levelsolver [--content DIR] LEVEL_NAME...\n"
                 "       levelsolver --file LEVEL_TEMPLATE.json...\n";
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    std::string content = PIPETTE_CONTENT_DIR;
    bool check = false, files = false;
    std::vector<std::string> names;
    // All arguments are read before any work starts, so the order of options and names does not
    // matter. A trailing --content without a folder matches no option and is answered with the
    // usage text.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (a == "--file")
            files = true;
        else if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (a == "--help" || a == "-h")
            return usage(), 0;
        else if (!a.empty() && a[0] == '-')
            return usage();
        else
            names.push_back(a);
    }
    // The folder is only stored here; files are opened once a check or a solve is requested.
    pipette::LevelCheck checker(content);
    // The content check takes precedence, and any level names given with it are ignored.
    if (check) {
        int problems = checker.checkAll(std::cout, std::cerr);
        if (problems) {
            std::cerr << "content check failed: " << problems << " level problem(s)\n";
            return 1;
        }
        std::cout << "content check passed\n";
        return 0;
    }
    if (names.empty()) return usage();
    int failures = 0;
    for (const std::string& n : names) {
        pipette::LevelCheck::Level level;
        pipette::LevelSolver::Result result;
        std::string error;
        // With --file the names are paths used as they stand and the content folder plays no part.
        // That route only reads the level, so the solver is run separately on the next line.
        bool read = files ? pipette::LevelCheck::readLevelFile(n, level, error)
                          : checker.solveLevel(n, level, result, error);
        if (read && files) result = pipette::LevelSolver::solve(level.puzzle);
        if (!read) {
            std::cerr << error << "\n";
            ++failures;
        } else if (!result.solved()) {
            // An unsolved level is reported and counted, and the remaining names are still tried.
            std::cerr << n << ": " << pipette::LevelSolver::statusName(result.status) << ": " << result.message << "\n";
            ++failures;
        } else {
            std::cout << pipette::LevelCheck::describe(n, level, result) << "\n";
        }
    }
    return failures ? 1 : 0;
}
