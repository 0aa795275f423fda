// levelcurve: the difficulty curve of the level tables.
//
//   levelcurve [--content DIR] [--png FILE] [--stretch N]
//
// Prints, for every row of table A and table B, the shortest solution in taps, the states the
// solver explored and the deepest the dropper's stack gets along that solution; then the hardest
// level, the largest drop from one level to the next and the mean taps per stretch of N levels
// (25 unless told). --png draws the curve. Exits 1 when a table cannot be read or a level does not solve.
#include <cstdlib>
#include <iostream>
#include <string>

#include "levelcurve/CurvePlot.h"
#include "levelcurve/DifficultyCurve.h"

#ifndef PIPETTE_CONTENT_DIR
#define PIPETTE_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    std::string content = PIPETTE_CONTENT_DIR, png;
    int stretch = 25;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) {
            content = argv[++i];
        } else if (a == "--png" && i + 1 < argc) {
            png = argv[++i];
        } else if (a == "--stretch" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            stretch = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: levelcurve [--content DIR] [--png FILE] [--stretch N]\n";
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    pipette::DifficultyCurve a, b;
    std::string error;
    if (!a.measure(content, "LevelTable_LevelDatas_a", error) || !b.measure(content, "LevelTable_LevelDatas_b", error)) {
        std::cerr << "levelcurve: " << error << "\n";
        return 1;
    }
    a.print(std::cout, "table A", stretch);
    b.print(std::cout, "table B", stretch);
    int unsolved = 0;
    for (const auto* curve : {&a, &b})
        for (const auto& r : curve->rows()) unsolved += r.solved ? 0 : 1;
    if (!png.empty() && !pipette::CurvePlot::write(a.rows(), b.rows(), png, error)) {
        std::cerr << "levelcurve: " << error << "\n";
        return 1;
    }
    if (unsolved) std::cerr << "levelcurve: " << unsolved << " row(s) do not solve\n";
    return unsolved ? 1 : 0;
}
