// Every scene and every template the game ships loads without an error line: the loader
// is strict, so a renamed field or a broken reference in content/ shows up here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "Application.h"
#include "platform/engine/EngineAll.h"

namespace ringside {
namespace {

namespace fs = std::filesystem;

class ContentLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* content = std::getenv("RINGSIDE_CONTENT");
    ASSERT_NE(content, nullptr);
    contentDir_ = content;
    settings_ = Settings::LoadFile((contentDir_ / "settings.json").string());
    scratch_ = fs::temp_directory_path() / ("ringside-content-" + std::to_string(getpid()));
    fs::remove_all(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  std::vector<std::string> Names(const char* folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(contentDir_ / folder))
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The errors logged (and the one thrown) while `load` runs in a fresh application.
  std::vector<std::string> ErrorsOf(const std::function<void(Engine&)>& load) {
    Device device;
    auto log = std::make_shared<Log>();
    Application app(settings_, scratch_.string(), device, log);
    app.Begin();
    std::vector<std::string> errors;
    try {
      load(app.engine());
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
    for (const LogEntry& entry : log->EntriesFrom(0))
      if (entry.level == LogLevel::Error) errors.push_back(entry.text);
    return errors;
  }

  fs::path contentDir_;
  Settings settings_;
  fs::path scratch_;
};

TEST_F(ContentLoad, EverySceneAndTemplateLoadsCleanly) {
  const std::vector<std::string> scenes = Names("scenes");
  ASSERT_GE(scenes.size(), 2u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE("scene " + scene);
    EXPECT_EQ(ErrorsOf([&](Engine& engine) { engine.LoadScene(scene); }),
              std::vector<std::string>{});
  }
  // A file of one root is a template; one of several (a panel with its canvas
  // companions) is placed as a scene of its own.
  const std::vector<std::string> prefabs = Names("prefabs");
  ASSERT_FALSE(prefabs.empty());
  for (const std::string& prefab : prefabs) {
    SCOPED_TRACE("prefab " + prefab);
    const fs::path file = contentDir_ / "prefabs" / (prefab + ".json");
    std::ifstream in(file);
    const auto roots = nlohmann::json::parse(in).value("objects", nlohmann::json::array());
    EXPECT_EQ(ErrorsOf([&](Engine& engine) {
                if (roots.size() != 1)
                  engine.LoadSceneFile(file.string());
                else if (!engine.PrefabTemplate(prefab))
                  throw std::runtime_error("no template");
              }),
              std::vector<std::string>{});
  }
}

// The scene list of the settings names scenes that exist, the boot scene first.
TEST_F(ContentLoad, BuildScenesExistBootFirst) {
  const auto list = settings_.Get<std::vector<std::string>>("scenes", {});
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(list[0], "Boot");
  EXPECT_EQ(list[1], "Game");
  for (const std::string& name : list)
    EXPECT_TRUE(fs::exists(contentDir_ / "scenes" / (name + ".json"))) << name;
}

}  // namespace
}  // namespace ringside
