#pragma once
#include <string>

namespace pipette::test {

// The bytes of a file; empty when it cannot be read.
std::string readFile(const std::string& file);
// Replaces a file's bytes; its folder must exist.
void writeFile(const std::string& file, const std::string& bytes);

} // namespace pipette::test
