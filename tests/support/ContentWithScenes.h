#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace pipette::test {

// The shipped content with scenes of a test's own beside the shipped ones: every entry of the
// content folder is linked into a temp folder, the Scenes folder file by file, so a test scene
// can be added (or put in place of a shipped one) without touching the content itself. Pass
// path() as the session's content folder.
class ContentWithScenes {
public:
    ContentWithScenes() {
        namespace fs = std::filesystem;
        const fs::path shipped(PIPETTE_DEFAULT_CONTENT);
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (name != "Scenes") fs::create_directory_symlink(fs::absolute(entry.path()), m_folder.file(name));
        }
        fs::create_directories(m_folder.file("Scenes"));
        for (const auto& entry : fs::directory_iterator(shipped / "Scenes"))
            fs::create_symlink(fs::absolute(entry.path()), m_folder.file("Scenes/" + entry.path().filename().string()));
    }

    const std::string& path() const { return m_folder.path(); }
    // {"name": name, "objects": objects}, as Scenes/<name>.json.
    void addScene(const std::string& name, const nlohmann::json& objects) {
        const std::string file = m_folder.file("Scenes/" + name + ".json");
        std::filesystem::remove(file);
        m_folder.writeJson("Scenes/" + name + ".json", {{"name", name}, {"objects", objects}});
    }

private:
    TempFolder m_folder;
};

} // namespace pipette::test
