#pragma once
#include <string>

namespace plat {

class Engine;

// The player's data folder: --data-dir, else $XDG_DATA_HOME/pipette, else ~/.local/share/pipette.
// Created on first use.
class DataFolder {
public:
    explicit DataFolder(Engine&) {}
    void set(const std::string& dir) {
        m_dir = dir;
        m_ready = false; // a folder named after first use is created too
    }
    const std::string& path(); // the folder, created if missing
    std::string file(const std::string& name) { return path() + "/" + name; }
    // Makes a folder named by the player ready: created if missing, then it must be a folder we
    // may write in. Empty when it is, else why not, in a few words.
    static std::string prepare(const std::string& dir);
    // Writes `bytes` beside `file` as file + ".new" and renames it over: a start killed mid-write
    // leaves the old file or the new one, never a part. No sync: for what a later start can make
    // again. False, with nothing left beside, when it could not be written.
    static bool replaceFile(const std::string& file, const std::string& bytes);

private:
    std::string m_dir;
    bool m_ready = false;
};

} // namespace plat
