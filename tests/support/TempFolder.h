#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pipette::test {

// A fresh folder under the system temp folder, removed with everything in it when the object
// dies. Its name carries the process id and a random part, so two instances never share it and
// neither do test binaries that ctest runs side by side.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    // The full path of an entry, which need not exist yet.
    std::string file(const std::string& relative) const { return m_path + "/" + relative; }
    // Writes a file (creating its folders) and returns its full path.
    std::string write(const std::string& relative, const std::string& bytes) const;
    std::string writeJson(const std::string& relative, const nlohmann::json& j) const { return write(relative, j.dump(2)); }
    // Names of the folder's entries that start with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const;

private:
    std::string m_path;
};

} // namespace pipette::test
