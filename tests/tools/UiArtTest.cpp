#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
namespace {

std::string bytes(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The committed icon sprites are what the generator draws, byte for byte.
TEST(UiArt, TheScreensSpritesMatchTheirGenerator) {
    const fs::path dir = fs::temp_directory_path() / ("pipette_uiart_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string command = std::string(PIPETTE_UIART) + " --content " + PIPETTE_CONTENT_DIR + " --out " +
                                dir.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        ++n;
        const fs::path shipped = fs::path(PIPETTE_CONTENT_DIR) / "UI/Sprites" / e.path().filename();
        EXPECT_EQ(bytes(e.path()), bytes(shipped)) << shipped << " is out of date: run tools/regenerate-content";
    }
    EXPECT_EQ(n, 9); // four toggle icons, five emoji
    fs::remove_all(dir);
}

} // namespace
