/*
 * Checks that the data folder lies in a pipette folder under XDG_DATA_HOME until set() names
 * another, and that either one exists on disk once it is in use.
 */
#include "platform/base/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

#include "platform/runtime/Engine.h"
#include "support/TempFolder.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, FollowsXdgDataHomeUntilSetAndCreatesTheFolderItNames) {
    pipette::test::TempFolder folder;
    const std::string& home = folder.path();
    const char* previous = std::getenv("XDG_DATA_HOME");
    std::string saved = previous ? previous : "";
    // Set before the engine exists, so the first lookup already sees the temporary folder and not
    // the user's own.
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    Engine engine;
    DataFolder& data = engine.service<DataFolder>();
    EXPECT_EQ(data.file("store.sqlite"), home + "/pipette/store.sqlite");
    EXPECT_TRUE(fs::is_directory(home + "/pipette"));
    data.set(home + "/elsewhere/deeper"); // as --data-dir does, even after a first use
    EXPECT_EQ(data.path(), home + "/elsewhere/deeper");
    // Missing parent folders are created too.
    EXPECT_TRUE(fs::is_directory(home + "/elsewhere/deeper"));

    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace plat
