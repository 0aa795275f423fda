/*
 * Moves whole files to and from strings in binary mode, so line endings and zero bytes pass
 * through unchanged on every platform.
 */
#include "support/FileText.h"

#include <fstream>
#include <iterator>

namespace pipette::test {

std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace pipette::test
