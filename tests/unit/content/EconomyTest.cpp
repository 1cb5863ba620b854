// The economy's numbers live in content/economy.json; scenes and texts refer to them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "Application.h"
#include "platform/engine/ContentValues.h"
#include "platform/engine/EngineAll.h"
#include "rewards/WatchVideoStore.h"
#include "screens/LevelSelectionScreen.h"

namespace ringside {
namespace {

namespace fs = std::filesystem;

TEST(ContentValuesTest, ReferencesResolveToValuesAndTexts) {
  ContentValues values;
  values.Add("economy", nlohmann::json::parse(
                            R"({"win": 100, "tiers": {"videos": [1, 3], "coins": [100, 500]}})"));
  struct Case {
    const char* in;
    const char* out;
  };
  // Inputs and outputs are JSON, so a reference that is the whole string gives way to the value
  // with its own kind: the number 100, not the text "100". Inside a longer text the braces mark
  // where the value is written in, and a count picks its word: 1 takes "video", 3 takes "videos".
  // List positions count from 0, so videos.1 is 3.
  const Case cases[] = {
      {R"("$economy.win")", "100"},
      {R"("$economy.tiers.coins")", "[100,500]"},
      {R"(["$economy.tiers.videos.1", 7])", "[3,7]"},
      {R"({"a": "$economy.tiers.coins.0"})", R"({"a":100})"},
      {R"("Watch ${economy.tiers.videos.0|video|videos} for ${economy.tiers.coins.0} coins")",
       R"("Watch 1 video for 100 coins")"},
      {R"("${economy.tiers.videos.1|video|videos}")", R"("3 videos")"},
      {R"("$${economy.tiers.coins.1}")", R"("$500")"},
      {R"("$100")", R"("$100")"},  // plain text
      {R"("no reference")", R"("no reference")"},
  };
  for (const Case& c : cases) {
    const auto in = nlohmann::json::parse(c.in);
    // dump() without an indent writes no spaces, so the expected JSON must be compact: [100,500],
    // not [100, 500].
    EXPECT_EQ(values.Resolve(in).dump(), c.out) << c.in;
  }
  // A dollar sign alone does not make a reference: "$100" is a price. The second check shows that
  // the search goes down through lists and objects.
  EXPECT_FALSE(ContentValues::HasReferences(nlohmann::json::parse(R"(["$100", 3, {"a": "x"}])")));
  EXPECT_TRUE(ContentValues::HasReferences(nlohmann::json::parse(R"([{"a": "$economy.win"}])")));
}

TEST(ContentValuesTest, ErrorsNameTheReference) {
  ContentValues values;
  values.Add("economy", nlohmann::json::parse(R"({"win": 100, "coins": [1, 2]})"));
  struct Case {
    const char* in;
    const char* says;
  };
  // The coins list holds two entries, so position 2 is the first one past its end. A whole list
  // may replace a whole string, but it cannot be written into the middle of a text.
  const Case cases[] = {
      {R"("$economy.wins")", "\"$economy.wins\" is not in the economy values"},
      {R"("$economy.coins.2")", "\"$economy.coins.2\" is not in the economy values"},
      {R"("$prices.x")", "\"$prices.x\": no values named prices"},
      {R"("Pay ${economy.win")", "without its \"}\""},
      {R"("${economy.coins}")", "is not a number or a text"},
      {R"("${economy.win|coin}")", "path|one|other"},
  };
  for (const Case& c : cases) {
    try {
      values.Resolve(nlohmann::json::parse(c.in));
      // Reached only when Resolve did not throw. ADD_FAILURE does not leave the test, so the
      // remaining cases still run.
      ADD_FAILURE() << c.in << " resolved";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  // An override replaces a value that is already there with one of its kind: [1,2] becomes [1,5].
  // A fraction for a whole number, a number for a list and a path that does not exist are each
  // refused.
  values.Override("economy.coins.1", 5);
  EXPECT_EQ(values.Resolve("$economy.coins").dump(), "[1,5]");
  EXPECT_THROW(values.Override("economy.coins.1", 2.5), std::runtime_error);
  EXPECT_THROW(values.Override("economy.coins", 3), std::runtime_error);
  EXPECT_THROW(values.Override("economy.bonus", 3), std::runtime_error);
}

class EconomyContent : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* content = std::getenv("RINGSIDE_CONTENT");
    ASSERT_NE(content, nullptr);
    contentDir_ = content;
    settings_ = Settings::LoadFile((contentDir_ / "settings.json").string());
    // The process id keeps test processes that run side by side out of each other's data folder.
    scratch_ = fs::temp_directory_path() / ("ringside-economy-" + std::to_string(getpid()));
    fs::remove_all(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // The file as shipped, without the overrides that settings can lay over it.
  nlohmann::json Economy() const {
    std::ifstream in(contentDir_ / "economy.json");
    return nlohmann::json::parse(in);
  }

  // The engine lives only as long as this call, so the check must not keep pointers to its
  // objects. The device is declared before the application and so outlives it.
  void WithGame(const Settings& settings, const std::function<void(Engine&)>& check) {
    Device device;
    Application app(settings, scratch_.string(), device, std::make_shared<Log>());
    app.Begin();
    app.engine().LoadScene("Game");
    check(app.engine());
  }

  std::string TextAt(Engine& engine, const std::string& path) {
    GameObject* object = engine.Find(path);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    // A missing object or text comes back as a message, so the failed comparison names the path
    // instead of crashing on null.
    return text ? text->text : "(no text at " + path + ")";
  }

  fs::path contentDir_;
  Settings settings_;
  fs::path scratch_;
};

// The fields the economy sets hold references, never a number of their own.
TEST_F(EconomyContent, EconomyFieldsReferToTheEconomyFile) {
  const std::set<std::string> economyFields = {
      "numberOfvideo", "watchVideoReward", "CharactorCoins", "winReward",
      "alertCoinsMin", "alertCoinsMax",    "levelCount",     "pricePerPosition"};
  int seen = 0;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const nlohmann::json&, const std::string&)> walk =
      [&](const nlohmann::json& node, const std::string& file) {
        if (node.is_object()) {
          for (auto it = node.begin(); it != node.end(); ++it) {
            if (economyFields.count(it.key())) {
              ++seen;
              // rfind with position 0 tests the start of the string only. The kind is checked
              // first, since get would throw on a plain number.
              EXPECT_TRUE(it->is_string() && it->get<std::string>().rfind("$economy.", 0) == 0)
                  << file << ": " << it.key() << " = " << it->dump();
            }
            walk(*it, file);
          }
        } else if (node.is_array()) {
          for (const auto& item : node) walk(item, file);
        }
      };
  for (const char* folder : {"scenes", "prefabs"})
    for (const auto& entry : fs::directory_iterator(contentDir_ / folder)) {
      std::ifstream in(entry.path());
      walk(nlohmann::json::parse(in), entry.path().filename().string());
    }
  // Without this floor, renaming the fields would leave nothing to check and the test would still
  // pass.
  EXPECT_GE(seen, 10);
}

// Issue of a tier set to 150 while its button still said 100: every text follows the value.
TEST_F(EconomyContent, AnOverriddenTierChangesItsFieldsAndItsTexts) {
  Settings settings = settings_;
  // Paths here start below "economy". The first changes the first tier's coins, the second the
  // third tier's number of videos.
  settings.Set("economy", {{"videoTiers.coins.0", 150}, {"videoTiers.videos.2", 1}});
  WithGame(settings, [&](Engine& engine) {
    const std::string tier = "/CoinStore/CoinStorePanel/VideoStore/Tier";
    EXPECT_EQ(TextAt(engine, tier + "0/Reward"), "$150");
    EXPECT_EQ(TextAt(engine, tier + "0/Watch"), "Watch 1 video for 150 coins");
    EXPECT_EQ(TextAt(engine, tier + "1/Watch"), "Watch 3 videos for 500 coins");
    // The overridden count also changes the word: 1 gives "video", while the untouched reward
    // stays 1000.
    EXPECT_EQ(TextAt(engine, tier + "2/Watch"), "Watch 1 video for 1000 coins");
    EXPECT_EQ(TextAt(engine, tier + "2/Needed"), "1");
    auto* store = engine.FindObjectOfType<WatchVideoStore>(true);
    ASSERT_NE(store, nullptr);
    // Entry i of both lists belongs to tier i. Only the overridden entries differ from the file,
    // so the component and the texts are shown to share one source.
    EXPECT_EQ(store->watchVideoReward, (std::vector<int>{150, 500, 1000, 2500}));
    EXPECT_EQ(store->numberOfvideo, (std::vector<int>{1, 3, 1, 10}));
  });
}

TEST_F(EconomyContent, TheLevelCountIsTheNumberOfLevelButtons) {
  WithGame(settings_, [&](Engine& engine) {
    GameObject* level = engine.PrefabTemplate("LevelSelectionScreen");
    ASSERT_NE(level, nullptr);
    auto* screen = level->GetComponent<LevelSelectionScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(static_cast<int>(screen->LevelsArray.size()), Economy()["levelCount"].get<int>());
  });
}

// A fighter has one price: the showroom's, the carousel's and the shop's "Price" agree.
TEST_F(EconomyContent, EveryFighterHasOnePriceWhereverItIsSold) {
  const nlohmann::json economy = Economy();
  const int perPosition = economy["shopPricePerPosition"].get<int>();
  EXPECT_EQ(economy["carouselPricePerPosition"].get<int>(), perPosition);
  const auto& showroom = economy["showroomPrices"];
  // The price grows with the position: fighter 0 costs nothing, and at 500 a position fighter 3
  // would cost 1500.
  for (std::size_t i = 0; i < showroom.size(); ++i)
    EXPECT_EQ(showroom[i].get<int>(), static_cast<int>(i) * perPosition) << "fighter " << i;
}

TEST_F(EconomyContent, AnOverrideThatDoesNotFitStopsTheLoadNamingIt) {
  Settings settings = settings_;
  // The tiers have four coin values, positions 0 to 3, so 9 fits none of them.
  settings.Set("economy", {{"videoTiers.coins.9", 150}});
  Device device;
  // The test keeps its own hold on the log to read it after the load, which is why it does not go
  // through WithGame.
  auto log = std::make_shared<Log>();
  Application app(settings, scratch_.string(), device, log);
  app.Begin();
  app.engine().LoadScene("Game");
  bool named = false;
  for (const LogEntry& e : log->EntriesFrom(0))
    named = named || e.text.find("economy.videoTiers.coins.9") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace ringside
