// A settings file that is not a file of settings: refused with its name, never read for
// ever, and the values merged before are kept.
#include "engine/Settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(SettingsFile, AFolderADeviceOrAHugeFileIsRefusedWithItsName) {
    const fs::path folder =
        fs::temp_directory_path() / ("settings-file-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "folder.toml");
    {
        std::ofstream huge(folder / "huge.toml");
        huge << "# " << std::string(2 * 1024 * 1024, 'x') << "\n";
    }
    for (const auto& [path, reason] : std::vector<std::pair<std::string, std::string>>{
             {(folder / "folder.toml").string(), "not a regular file"},
             {"/dev/zero", "not a regular file"},
             {(folder / "huge.toml").string(), "larger than 1 MB"}}) {
        engine::Settings settings;
        settings.set("window.width", "1280");
        const std::optional<std::string> error = settings.mergeFile(path);
        ASSERT_TRUE(error) << path;
        EXPECT_NE(error->find(path + ": " + reason), std::string::npos) << *error;
        EXPECT_EQ(settings.get("window.width"), "1280");
    }
    fs::remove_all(folder);
}

} // namespace
