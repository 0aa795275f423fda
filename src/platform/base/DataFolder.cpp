/*
 * Settles where the data folder is, creates it, and replaces files whole. path() works the folder
 * out once and keeps it until set() clears the ready flag, while prepare() checks a folder by name
 * without touching that state.
 */
#include "platform/base/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/base/Log.h"

namespace plat {

const std::string& DataFolder::path() {
    if (m_ready) return m_dir;
    if (m_dir.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && *xdg)
            m_dir = std::string(xdg) + "/pipette";
        else
            m_dir = std::string(home && *home ? home : ".") + "/.local/share/pipette";
    }
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    if (ec) Log::error("cannot create the data folder " + m_dir + ": " + ec.message());
    // Set even when creation failed, so the error is logged once per folder rather than on every
    // call.
    m_ready = true;
    return m_dir;
}

std::string DataFolder::prepare(const std::string& dir) {
    namespace fs = std::filesystem;
    // The overloads taking an error code turn a failure into a message for the caller instead of
    // an exception.
    std::error_code ec, statError;
    if (fs::exists(dir, statError) && !fs::is_directory(dir, statError)) return dir + " is not a folder";
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, statError)) return "cannot make the folder " + dir + (ec ? ": " + ec.message() : "");
    if (access(dir.c_str(), W_OK | X_OK) != 0) return dir + " is not writable";
    return {};
}

bool DataFolder::replaceFile(const std::string& file, const std::string& bytes) {
    const std::string aside = file + ".new";
    std::error_code ec;
    bool written = false;
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        // The flush brings a write error such as a full disk to light before the rename, and the
        // end of the block closes the file.
        written = static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush());
    }
    if (written) std::filesystem::rename(aside, file, ec);
    if (written && !ec) return true;
    std::filesystem::remove(aside, ec);
    return false;
}

} // namespace plat
