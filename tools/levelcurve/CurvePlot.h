#pragma once
#include <string>
#include <vector>

#include "levelcurve/DifficultyCurve.h"

namespace pipette {

// Draws the curve: shortest solution in taps against level number. Table A is the dark line with
// a dot per level coloured by the dropper depth it needs (green 1, orange 2, red 3), challenge rows
// ringed; table B is the grey line behind it. Grid lines every 5 taps and every 25 levels, labelled.
class CurvePlot {
public:
    static bool write(const std::vector<DifficultyCurve::Row>& a, const std::vector<DifficultyCurve::Row>& b,
                      const std::string& file, std::string& error);
};

} // namespace pipette
