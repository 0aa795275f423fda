/*
 * Gives store tests a private folder on disk, with helpers that build paths in it, list its
 * entries and read or write whole files as raw bytes.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdlib.h>
#include <string>
#include <vector>

namespace plat::test {

// A fresh folder under the system temp folder, removed with everything in it afterwards.
class StoreTestFolder {
public:
    StoreTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pipette-store-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern holds the real name afterwards. If it
        // fails, the path stays empty.
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~StoreTestFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Names of the folder's entries that start with `prefix`.
    std::vector<std::string> filesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(m_path)) {
            std::string name = e.path().filename().string();
            // Searching backwards from position 0 can match just at the start, which makes this a
            // prefix test.
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        }
        return out;
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void write(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::string m_path;
};

} // namespace plat::test
