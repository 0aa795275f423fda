/*
 * Keeps a uniquely named scratch folder on disk from construction to destruction. It can first be
 * filled with symbolic links to a content folder, after which single files are replaced or removed
 * by name. Replacing a file unlinks the old entry before writing, which is what keeps the linked
 * originals unchanged.
 */
#include "FuzzFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pipette::fuzz {

namespace {
// Memory-backed when the machine has such a folder: the store makes every write durable, and on a
// disk each input would wait for dozens of syncs.
std::filesystem::path scratchRoot() {
    // The error code overload makes a failed lookup count as "no such folder" rather than throw.
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}
} // namespace

FuzzFolder::FuzzFolder() {
    std::string pattern = (scratchRoot() / "pipette-fuzz-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X's in place, so it needs a writable
    // buffer, and the name is copied only afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    m_path = pattern;
}

FuzzFolder::~FuzzFolder() {
    std::error_code ec;
    // Symbolic links are removed, not followed, so mirrored content survives. Errors are dropped
    // because a destructor must not throw.
    std::filesystem::remove_all(m_path, ec);
}

void FuzzFolder::mirror(const std::string& contentDir) const {
    namespace fs = std::filesystem;
    // Needs an absolute `contentDir`, as a relative link target would resolve from the link's own
    // folder. Call it once on a fresh folder: creating a link that already exists throws.
    for (const fs::directory_entry& top : fs::directory_iterator(contentDir)) {
        const fs::path here = fs::path(m_path) / top.path().filename();
        if (!top.is_directory()) {
            fs::create_symlink(top.path(), here);
            continue;
        }
        // First-level folders are real, so `write("UI/a.json", ...)` replaces just that link.
        // Anything deeper sits behind a folder link, where a write would land in the original
        // content.
        fs::create_directories(here);
        for (const fs::directory_entry& e : fs::directory_iterator(top.path()))
            fs::create_symlink(e.path(), here / e.path().filename());
    }
}

std::string FuzzFolder::write(const std::string& name, const uint8_t* data, size_t size) const {
    const std::string path = file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::error_code ec;
    // Opening a link with trunc would empty its target, so the entry goes first.
    std::filesystem::remove(path, ec);
    // The temporary stream closes at the end of this statement, so the bytes are handed over
    // before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string FuzzFolder::write(const std::string& name, const std::string& text) const {
    return write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void FuzzFolder::remove(const std::string& name) const {
    std::error_code ec;
    std::filesystem::remove(file(name), ec);
}

} // namespace pipette::fuzz
