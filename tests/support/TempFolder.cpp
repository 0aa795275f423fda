/*
 * Creates a uniquely named folder on construction and deletes its whole tree on destruction; in
 * between it writes files below it and lists its top-level entries by prefix.
 */
#include "support/TempFolder.h"

#include "support/FileText.h"

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

namespace pipette::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / ("pipette-test-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    // Every test that holds one writes into it; carrying on without it would write elsewhere.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    // mkdtemp has replaced the X's in place, so the pattern now holds the real name.
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // With an error_code, a failed removal is dropped instead of throwing out of the destructor,
    // which would end the process.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string TempFolder::write(const std::string& relative, const std::string& bytes) const {
    std::string p = file(relative);
    fs::create_directories(fs::path(p).parent_path());
    writeFile(p, bytes);
    return p;
}

std::vector<std::string> TempFolder::filesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(m_path)) {
        std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
}

} // namespace pipette::test
