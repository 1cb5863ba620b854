// The settings file checked against what the game reads: the shipped file is clean; a
// typo or a wrong kind is one warning naming the key and the default used; an unusable
// scene list or a number out of its range stops the start with one error.
#include <gtest/gtest.h>

#include <fstream>

#include "Application.h"
#include "GameSettings.h"
#include "platform/engine/Device.h"
#include "sim/MenuDriver.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using nlohmann::json;
using ringside::testing::TempDir;

const std::string kShipped = std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json";

// Parsed afresh on each call, so one case's change cannot reach another.
json Shipped() { return json::parse(std::ifstream(kShipped)); }

// The shipped file with one change, loaded from a file of its own.
struct Loaded {
  // Holds the loaded settings with an empty error, or default settings with the error's text;
  // check the error before using the settings.
  Settings settings;
  std::string error;
};
// Applies the change to a fresh copy of the shipped document and loads it from the caller's
// folder, which the caller also needs to build the path expected in messages. Only
// std::runtime_error becomes an error text; another kind of exception fails the test.
Loaded LoadChanged(const TempDir& dir, const std::function<void(json&)>& change) {
  json document = Shipped();
  change(document);
  const std::string path = dir / "settings.json";
  std::ofstream(path) << document.dump(2);
  try {
    return {GameSettings::Load(path), {}};
  } catch (const std::runtime_error& e) {
    return {{}, e.what()};
  }
}

TEST(GameSettingsTest, TheShippedFileNamesOnlyKnownKeysOfTheirKind) {
  Settings settings = GameSettings::Load(kShipped);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(settings.Warnings().empty()) << settings.Warnings().front();
}

TEST(GameSettingsTest, UnknownKeysAndWrongKindsAreOneWarningEach) {
  struct Case {
    const char* name;
    std::function<void(json&)> change;
    std::string warning;  // after "settings file PATH: "
    std::function<void(const Settings&)> check;
  };
  // The getters in the checks pass a fallback that differs from the expected value. Reading
  // engine.seed with fallback 99 and getting 1 shows that the default was put into the settings
  // themselves, not supplied by the caller.
  const std::vector<Case> cases = {
      {"a typo", [](json& d) { d["serve"]["prot"] = 9000; },
       "unknown key \"serve.prot\" is ignored",
       [](const Settings& s) { EXPECT_EQ(s.Get<int>("serve.port", 0), 8765); }},
      {"a key of no section", [](json& d) { d["colour"] = "red"; },
       "unknown key \"colour\" is ignored", nullptr},
      {"text for a number", [](json& d) { d["engine"]["seed"] = "abc"; },
       "\"engine.seed\" must be a whole number, not \"abc\"; the default 1 is used",
       [](const Settings& s) { EXPECT_EQ(s.Get<std::uint32_t>("engine.seed", 99), 1u); }},
      {"a fraction for a whole number", [](json& d) { d["web"]["workers"] = 2.5; },
       "\"web.workers\" must be a whole number, not 2.5; the default 4 is used", nullptr},
      {"a number for a switch", [](json& d) { d["ads"]["backend"]["fill"] = 0; },
       "\"ads.backend.fill\" must be true or false, not 0; the default true is used",
       [](const Settings& s) { EXPECT_TRUE(s.Get<bool>("ads.backend.fill", false)); }},
      {"numbers in a list of texts",
       [](json& d) {
         // A braced list becomes a JSON object only if every element is a pair starting with a
         // text, so {1, 2} is the array [1,2].
         d["ads"]["video"]["autoLoad"] = {1, 2};
       },
       "\"ads.video.autoLoad\" must be a list of texts, not [1,2]; the default "
       "[\"video\",\"rewardedVideo\"] is used",
       nullptr},
      {"a section that is not an object", [](json& d) { d["web"] = 7; },
       "\"web\" must be an object, not 7; the defaults of its keys are used",
       [](const Settings& s) { EXPECT_EQ(s.Find("web"), nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Loaded loaded = LoadChanged(dir, c.change);
    // These two are assertions because the settings mean nothing after an error, and reading
    // element 0 below needs a warning to be there.
    ASSERT_TRUE(loaded.error.empty()) << loaded.error;
    ASSERT_EQ(loaded.settings.Warnings().size(), 1u);
    EXPECT_EQ(loaded.settings.Warnings()[0],
              "settings file " + (dir / "settings.json") + ": " + c.warning);
    // A case with nullptr holds an empty function, and calling that would throw.
    if (c.check) c.check(loaded.settings);
  }
}

TEST(GameSettingsTest, AnUnusableSceneListOrANumberOutOfRangeIsAnError) {
  struct Case {
    const char* name;
    std::function<void(json&)> change;
    std::string error;  // after "settings file PATH: "
  };
  // Messages show the value as JSON writes it: 1e8 is stored as a floating-point number and
  // appears as 100000000.0, while the whole number 0 stays 0. Both ends of the frame rate's range
  // are crossed, by 1e8 above 1000 and by 0 below 1.
  const std::vector<Case> cases = {
      {"no settings at all", [](json& d) { d = json::object(); },
       "\"scenes\" is missing; it must be a non-empty list of texts"},
      {"a scene name, not a list", [](json& d) { d["scenes"] = "Boot"; },
       "\"scenes\" must be a non-empty list of texts, not \"Boot\""},
      {"an empty list", [](json& d) { d["scenes"] = json::array(); },
       "\"scenes\" must be a non-empty list of texts, not []"},
      {"numbers for names",
       [](json& d) {
         d["scenes"] = {0, 1};
       },
       "\"scenes\" must be a non-empty list of texts, not [0,1]"},
      {"a frame rate that never ends a second", [](json& d) { d["engine"]["frameRate"] = 1e8; },
       "\"engine.frameRate\" is 100000000.0, outside its range from 1 to 1000"},
      {"no frames at all", [](json& d) { d["engine"]["frameRate"] = 0; },
       "\"engine.frameRate\" is 0, outside its range from 1 to 1000"},
      {"fixed steps past the range", [](json& d) { d["engine"]["fixedStepRate"] = 5000; },
       "\"engine.fixedStepRate\" is 5000, outside its range from 1 to 1000"},
      {"a negative timeout", [](json& d) { d["web"]["readTimeoutSeconds"] = -1; },
       "\"web.readTimeoutSeconds\" is -1, outside its range 0 or more"},
      {"a port past 65535", [](json& d) { d["serve"]["port"] = 70001; },
       "\"serve.port\" is 70001, outside its range from 0 to 65535"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Loaded loaded = LoadChanged(dir, c.change);
    // A change that loads without complaint leaves the error empty, so it fails this comparison
    // too.
    EXPECT_EQ(loaded.error, "settings file " + (dir / "settings.json") + ": " + c.error);
  }
}

// Every key's default is of its own kind and within its range: a wrong value gives way
// to something the code can use.
TEST(GameSettingsTest, EveryDefaultIsAUsableValue) {
  // Walks the schema itself, so a newly added key is covered without touching this test.
  for (const SettingsSchema::Key& key : GameSettings::Schema().Keys()) {
    SCOPED_TRACE(key.path);
    if (key.required || key.kind == SettingsSchema::Kind::Any) continue;
    // The scene list is required, so it has to be present or the check would fail for a reason
    // unrelated to the key under test.
    json document = {{"scenes", {"Boot"}}};
    Settings settings(document);
    settings.Set(key.path, key.fallback);
    json checked = settings.Document();
    std::vector<std::string> warnings;
    // A default can be rejected in two ways, by an exception or by a warning, so both are looked
    // for.
    EXPECT_NO_THROW(warnings = GameSettings::Schema().Apply(checked, "defaults"));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  }
}

// Each end of each documented range is a value the game starts with: it passes the check,
// and the game reaches its main menu on it.
TEST(GameSettingsTest, EveryRangeEndStartsTheGame) {
  const Settings shipped = GameSettings::Load(kShipped);
  const auto prototypes = Application::Prototypes(shipped);
  for (const SettingsSchema::Key& key : GameSettings::Schema().Keys()) {
    for (const std::optional<double>& end : {key.min, key.max}) {
      if (!end) continue;
      SCOPED_TRACE(key.path + " = " + json(*end).dump());
      TempDir dir;
      Settings settings = shipped;
      if (key.kind == SettingsSchema::Kind::Integer)
        settings.Set(key.path, static_cast<std::int64_t>(*end));
      else
        settings.Set(key.path, *end);
      json checked = settings.Document();
      ASSERT_NO_THROW(GameSettings::Schema().Apply(checked, "ends"));
      Device device;
      Application app(settings, dir / "data", device, nullptr, prototypes);
      app.Start();
      EXPECT_TRUE(RunToMainMenu(app.engine(), 60));
      // Past the remote configuration's fetch and the ads' first loads.
      app.engine().Advance(3);
      app.Quit();
    }
  }
}

}  // namespace
}  // namespace ringside
