/*
 * Checks where DataFolder::Resolve puts an app's data: an explicit folder first, then
 * XDG_DATA_HOME, then .local/share under HOME. The fixture points HOME into a temporary folder and
 * unsets XDG_DATA_HOME; a test that needs the variable sets it through its own ScopedEnv, which
 * ends before the fixture's does. Successful results are also looked up on disk, since Resolve
 * creates the folder it returns.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"
#include "PlatformTestSupport.h"

#include <gtest/gtest.h>

using engine::DataFolder;
using engine::LogCapture;
using platform_test::ScopedEnv;
using platform_test::WriteFile;

namespace {

// The app names its folder; the engine knows no product.
constexpr const char* kApp = "some-app";

class DataFolderTest : public ::testing::Test {
protected:
    // Must stay the first member: home builds its path from root, and reverse destruction restores
    // the variables before the folder goes.
    TempDir root;
    ScopedEnv home{"HOME", (root / "home").string()};
    ScopedEnv xdg{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(DataFolderTest, AnExplicitFolderWinsAndIsCreated) {
    ScopedEnv x("XDG_DATA_HOME", (root / "xdg").string());
    auto folder = DataFolder::Resolve(kApp, root / "given/deep");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, root / "given/deep");
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST_F(DataFolderTest, UsesXdgDataHomeWhenItIsAbsolute) {
    ScopedEnv x("XDG_DATA_HOME", (root / "xdg").string());
    auto folder = DataFolder::Resolve(kApp);
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, root / "xdg" / kApp);
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST_F(DataFolderTest, FallsBackToTheHomeFolderWhenXdgDataHomeIsUnsetEmptyOrRelative) {
    for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>(""),
                                             std::optional<std::string>("relative/data")}) {
        ScopedEnv x("XDG_DATA_HOME", value);
        auto folder = DataFolder::Resolve(kApp);
        ASSERT_TRUE(folder) << value.value_or("<unset>");
        EXPECT_EQ(*folder, root / "home/.local/share" / kApp) << value.value_or("<unset>");
        EXPECT_TRUE(std::filesystem::is_directory(*folder));
    }
}

TEST_F(DataFolderTest, AFileInTheWayIsReportedNotReturned) {
    WriteFile(root / "blocked", "a file");
    LogCapture logs;
    EXPECT_FALSE(DataFolder::Resolve(kApp, root / "blocked"));
    // A file can block the path itself or a parent of it; each attempt logs one line, hence the 2
    // below.
    EXPECT_FALSE(DataFolder::Resolve(kApp, root / "blocked/inside"));
    EXPECT_EQ(logs.Count("cannot create the data folder"), 2);
}

}  // namespace
