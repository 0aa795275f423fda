#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace pipette {

// How hard each row of a level table is, as the solver sees it, and the few numbers that say
// whether the rows rise smoothly.
class DifficultyCurve {
public:
    struct Row {
        std::string name;
        bool challenge = false;
        bool solved = false;
        int taps = 0;          // shortest solution
        size_t states = 0;     // states the solver explored
        int dropperDepth = 0;  // deepest stack along the shortest solution, 1 to 3
    };
    struct Stretch {
        int first = 0, last = 0; // level numbers, from 1
        double meanTaps = 0.0;
    };
    struct Summary {
        int largestDip = 0;      // most taps lost from one level to the next
        int dipLevel = 0;        // the level after the drop
        int hardestLevel = 0;    // most taps, then most states
        int hardestTaps = 0;
        int dips = 0;            // levels easier than the one before
        std::vector<Stretch> stretches;
    };

    // Solves every row of Table/<table>.json in the content folder. False with `error` when the
    // table cannot be read; a level that does not solve stays in the rows with solved false.
    bool measure(const std::string& contentDir, const std::string& table, std::string& error);
    const std::vector<Row>& rows() const { return m_rows; }

    static Summary summarise(const std::vector<Row>& rows, int stretch);
    void print(std::ostream& out, const std::string& table, int stretch) const;

private:
    std::vector<Row> m_rows;
};

} // namespace pipette
