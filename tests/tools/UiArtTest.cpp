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
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        ++n;
        const fs::path shipped = fs::path(PIPETTE_CONTENT_DIR) / "UI/Sprites" / e.path().filename();
        EXPECT_EQ(pipette::test::readFile(e.path()), pipette::test::readFile(shipped)) << shipped << " is out of date: run tools/regenerate-content";
    }
    EXPECT_EQ(n, 21); // four toggle icons, five emoji, eight bidding clients, the gift box in three parts, the shop's locked skin
}

} // namespace
