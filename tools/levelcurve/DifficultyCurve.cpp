/*
 * Runs the solver over the rows of a level table and reduces the outcome to a few figures. measure
 * fills m_rows in table order; print lists them and then shows what summarise derives from them. A
 * row's position is its level number minus 1, so a row is kept even when its level fails. Such a
 * row counts as 0 taps in the drops and means.
 */
#include "levelcurve/DifficultyCurve.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "levelsolver/LevelCheck.h"

namespace pipette {

bool DifficultyCurve::measure(const std::string& contentDir, const std::string& table, std::string& error) {
    m_rows.clear();
    std::ifstream f(contentDir + "/Table/" + table + ".json", std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value, so a missing file and broken
    // text end in the same error.
    nlohmann::json tree = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<std::string> names;
    if (!f || tree.is_discarded()) {
        error = table + ": cannot be read as JSON";
        return false;
    }
    if (!LevelCheck::readTable(tree, names, error)) {
        error = table + ": " + error;
        return false;
    }
    LevelCheck check(contentDir);
    for (size_t i = 0; i < names.size(); ++i) {
        Row row;
        row.name = names[i];
        // Relies on names[i] and LevelDatas[i] being the same row. get<bool> throws if the value
        // is not a boolean.
        row.challenge = tree["LevelDatas"][i]["Challenge"].get<bool>();
        LevelCheck::Level level;
        LevelSolver::Result result;
        std::string problem;
        if (check.solveLevel(row.name, level, result, problem) && result.status == LevelSolver::Status::Solved) {
            row.solved = true;
            row.taps = static_cast<int>(result.taps.size());
            row.states = result.statesVisited;
            row.dropperDepth = result.maxDropperDepth;
        }
        m_rows.push_back(row);
    }
    return true;
}

DifficultyCurve::Summary DifficultyCurve::summarise(const std::vector<Row>& rows, int stretch) {
    Summary s;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        int level = static_cast<int>(i) + 1;
        // Equal taps are decided by states, and on a full tie the earlier level stays.
        // hardestLevel is 0 until a row with taps is found, and testing it first keeps the index
        // from going below 0.
        if (r.taps > s.hardestTaps || (r.taps == s.hardestTaps && s.hardestLevel &&
                                       r.states > rows[static_cast<size_t>(s.hardestLevel - 1)].states)) {
            s.hardestTaps = r.taps;
            s.hardestLevel = level;
        }
        if (i == 0) continue;
        // Taps of 12, 9, 9, 15 give one dip, of 3 taps into level 2. Among equal drops the first
        // is kept.
        int drop = rows[i - 1].taps - r.taps;
        if (drop > 0) ++s.dips;
        if (drop > s.largestDip) {
            s.largestDip = drop;
            s.dipLevel = level;
        }
    }
    // 60 rows with a stretch of 25 give 1-25, 26-50 and 51-60, the last averaged over its 10 rows.
    // A stretch of 0 would never advance, so 0 or less gives no stretches.
    for (size_t first = 0; stretch > 0 && first < rows.size(); first += static_cast<size_t>(stretch)) {
        size_t last = std::min(rows.size(), first + static_cast<size_t>(stretch));
        double sum = 0.0;
        for (size_t i = first; i < last; ++i) sum += rows[i].taps;
        s.stretches.push_back({static_cast<int>(first) + 1, static_cast<int>(last), sum / static_cast<double>(last - first)});
    }
    return s;
}

void DifficultyCurve::print(std::ostream& out, const std::string& table, int stretch) const {
    out << table << "\n  level  taps  states  depth  name\n";
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows[i];
        out << std::setw(7) << i + 1 << ' ';
        if (r.solved)
            out << std::setw(5) << r.taps << std::setw(8) << r.states << std::setw(7) << r.dropperDepth;
        else
            out << "  unsolved         ";
        out << "  " << r.name << (r.challenge ? " (challenge)" : "") << "\n";
    }
    Summary s = summarise(m_rows, stretch);
    out << "  hardest: level " << s.hardestLevel << " (" << s.hardestTaps << " taps); largest dip: ";
    if (s.dips)
        out << s.largestDip << " taps (into level " << s.dipLevel << "); " << s.dips << " levels easier than the one before\n";
    else
        out << "none\n";
    for (const Stretch& st : s.stretches)
        out << "  levels " << st.first << "-" << st.last << ": mean " << std::fixed << std::setprecision(1) << st.meanTaps
            << " taps\n";
    // std::fixed stays set on a stream, so the caller's stream is put back to the default
    // notation.
    out << std::defaultfloat;
}

} // namespace pipette
