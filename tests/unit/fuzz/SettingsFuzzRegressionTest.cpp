// Settings files the settings fuzz target must survive (tests/fixtures/fuzz/settings/: the
// inputs it ever crashed on, and numbers past the types the code reads them as), replayed
// under its rule: they load and the game runs a second on them, or loading refuses them
// with an error naming the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "Application.h"
#include "GameSettings.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

TEST(FuzzRegression, SettingsFilesLoadAndRunOrAreRefusedNamingTheFile) {
  const auto folder = std::filesystem::path(RINGSIDE_SOURCE_DIR) / "tests/fixtures/fuzz/settings";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string path = entry.path().string();
    SCOPED_TRACE(entry.path().filename().string());
    Settings settings;
    try {
      settings = GameSettings::Load(path);
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      continue;
    }
    settings.Set("contentDir", std::string(RINGSIDE_SOURCE_DIR) + "/content");
    testing::TempDir data;
    Device device;
    Application app(settings, data.str(), device);
    app.Start();
    app.engine().RunFrames(static_cast<std::uint64_t>(app.engine().config().frameRate));
    app.Quit();
  }
}

}  // namespace
}  // namespace ringside
