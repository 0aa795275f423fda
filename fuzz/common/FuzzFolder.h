#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace pipette::fuzz {

// A temporary folder that lives as long as the fuzzing process; each input overwrites the same
// files in it, so a long run leaves no litter behind and a crash can be replayed from its input.
class FuzzFolder {
public:
    FuzzFolder();
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Fills the folder with links to every file of a content folder (sub-folders of those
    // folders linked whole), so a target can replace a few files with its input and leave the
    // rest of the game's content as it ships.
    void mirror(const std::string& contentDir) const;
    // Writes the bytes as they are (replacing a link, never writing through it) and answers the
    // file's path.
    std::string write(const std::string& name, const uint8_t* data, size_t size) const;
    std::string write(const std::string& name, const std::string& text) const;
    void remove(const std::string& name) const;

private:
    std::string m_path;
};

} // namespace pipette::fuzz
