#include <gtest/gtest.h>

#include <filesystem>

#include "support/FileText.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
namespace {

// The committed icon sprites are what the generator draws, byte for byte.
TEST(UiArt, TheScreensSpritesMatchTheirGenerator) {
    pipette::test::TempFolder folder;
    const fs::path dir = folder.path();
    const std::string command = std::string(PIPETTE_UIART) + " --content " + PIPETTE_CONTENT_DIR + " --out " + dir.string();
    const pipette::test::CommandResult run = pipette::test::runCommand(command);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto matchShipped = [&dir](const char* folder) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir / folder)) {
            ++n;
            const fs::path shipped = fs::path(PIPETTE_CONTENT_DIR) / folder / e.path().filename();
            EXPECT_EQ(pipette::test::readFile(e.path()), pipette::test::readFile(shipped)) << shipped << " is out of date: run tools/regenerate-content";
        }
        return n;
    };
    EXPECT_EQ(matchShipped("UI/Sprites"), 21); // four toggle icons, five emoji, eight bidding clients, the gift box in three parts, the shop's locked skin
    EXPECT_EQ(matchShipped("Skin/PeopleSkinUI"), 18); // one person per skin of the table
}

} // namespace
