#include "platform/base/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

#include "platform/runtime/Engine.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, FollowsXdgDataHomeUntilSetAndCreatesTheFolderItNames) {
    std::string pattern = (fs::temp_directory_path() / "pipette-data-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const char* previous = std::getenv("XDG_DATA_HOME");
    std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);

    Engine engine;
    DataFolder& data = engine.service<DataFolder>();
    EXPECT_EQ(data.file("store.sqlite"), pattern + "/pipette/store.sqlite");
    EXPECT_TRUE(fs::is_directory(pattern + "/pipette"));
    data.set(pattern + "/elsewhere/deeper"); // as --data-dir does, even after a first use
    EXPECT_EQ(data.path(), pattern + "/elsewhere/deeper");
    EXPECT_TRUE(fs::is_directory(pattern + "/elsewhere/deeper"));

    if (previous)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    fs::remove_all(pattern);
}

} // namespace
} // namespace plat
