#pragma once
#include <string>

namespace pipette::test {

// Where the shipped table A puts a level, so tests that lean on one picture's regions find it
// by name wherever the tables are laid out. Fails the test (and returns 0) for a name not in it.
int levelRowA(const std::string& name);
// The template table A plays at a level number, counting on past the last row as the game does.
std::string levelNameA(int level);
// How many rows table A has.
int levelRowsA();

} // namespace pipette::test
