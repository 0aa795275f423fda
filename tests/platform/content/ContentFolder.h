/*
 * Gives a test a content root on disk that lives as long as one object: the constructor creates it
 * and points the engine's Resources at it, write fills it, and the destructor deletes it with all
 * its contents.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>

#include "platform/content/Resources.h"
#include "platform/core/Engine.h"

namespace plat::test {

// A content folder of its own under the temp folder, made the engine's content root and removed
// afterwards.
class ContentFolder {
public:
    explicit ContentFolder(Engine& engine) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pipette-content-XXXXXX").string();
        // mkdtemp replaces the X's inside pattern itself, so pattern names the real folder only
        // after the call.
        m_root = mkdtemp(pattern.data()) ? pattern : std::string();
        engine.service<Resources>().setRoot(m_root);
    }
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    // A copy would delete the same folder a second time, and while the other object still uses it.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void write(const std::string& path, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(m_root) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    const std::string& root() const { return m_root; }

private:
    std::string m_root;
};

} // namespace plat::test
