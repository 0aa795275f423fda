#pragma once
// A throw-away content folder for tests: files are written under a fresh temporary directory,
// which is removed when the object dies.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

class ContentDir {
public:
    ContentDir() {
        std::random_device rd;
        m_root = std::filesystem::temp_directory_path() / ("pipette-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_root);
    }
    ~ContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    std::string root() const { return m_root.string(); }
    std::string path(const std::string& relative) const { return (m_root / relative).string(); }
    // Writes a file (creating folders) and returns its full path.
    std::string write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path p = m_root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string writeJson(const std::string& relative, const nlohmann::json& j) const { return write(relative, j.dump(2)); }

private:
    std::filesystem::path m_root;
};

} // namespace testsupport
