// Each shipped fighter's moves live in content/fighters/NAME.json, referred to from its record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FighterKit.h"

namespace ringside {
namespace {

namespace fs = std::filesystem;

class FighterContent : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* content = std::getenv("RINGSIDE_CONTENT");
    ASSERT_NE(content, nullptr);
    settings_ = Settings::LoadFile((fs::path(content) / "settings.json").string());
    scratch_ = fs::temp_directory_path() / ("ringside-fighters-" + std::to_string(getpid()));
    fs::remove_all(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // The game scene loaded with these settings; the log of the load.
  std::shared_ptr<Log> Load(const Settings& settings, std::vector<FighterRecord>* fighters) {
    Device device;
    auto log = std::make_shared<Log>();
    Application app(settings, scratch_.string(), device, log);
    app.Begin();
    app.engine().LoadScene("Game");
    if (fighters)
      if (auto* fw = app.engine().FindObjectOfType<FightFramework>(true))
        *fighters = fw->characters;
    return log;
  }

  Settings settings_;
  fs::path scratch_;
};

// What a fighter of the game has: punches and kicks, a crouching and a jumping attack, a
// throw, two specials on motions and a move of its own; and the fighters differ.
TEST_F(FighterContent, EveryFighterHasAFullMoveListAndAMoveOfItsOwn) {
  std::vector<FighterRecord> fighters;
  Load(settings_, &fighters);
  ASSERT_EQ(fighters.size(), 8u);
  std::map<std::string, int> owners;  // move name: fighters that have it
  for (const FighterRecord& f : fighters)
    for (const MoveRecord& m : f.style.moves) ++owners[m.name];
  std::set<float> walks;
  std::set<int> lives;
  for (const FighterRecord& f : fighters) {
    SCOPED_TRACE(f.name);
    FighterSetup setup;
    setup.name = f.name;
    setup.walkSpeed = f.walkSpeed;
    setup.style = f.style;
    const FighterKit kit = FighterKit::Build(setup, 60);
    for (MoveButton b : {MoveButton::LightPunch, MoveButton::HeavyPunch, MoveButton::LightKick,
                         MoveButton::HeavyKick})
      EXPECT_GE(kit.Find(b, MoveStance::Stand, MoveMotion::None), 0);
    int crouching = 0, air = 0, throws = 0, specials = 0, own = 0;
    for (const FightMove& m : kit.moves) {
      crouching += m.stance == MoveStance::Crouch && !m.IsThrow();
      air += m.stance == MoveStance::Air;
      throws += m.IsThrow();
      specials += m.IsSpecial() && !m.IsThrow();
      own += owners[m.name] == 1;
    }
    EXPECT_GE(crouching, 1);
    EXPECT_GE(air, 1);
    EXPECT_GE(throws, 1);
    EXPECT_GE(specials, 2);
    EXPECT_GE(own, 1);
    walks.insert(f.walkSpeed);
    lives.insert(f.maxLife);
  }
  EXPECT_GE(walks.size(), 5u);
  EXPECT_GE(lives.size(), 5u);
}

TEST_F(FighterContent, ABadValueStopsTheLoadNamingTheFighterTheMoveAndTheField) {
  Settings settings = settings_;
  settings.Set("fighters/mara", {{"moves.3.startup", 0}});
  const auto log = Load(settings, nullptr);
  int named = 0;
  for (const LogEntry& e : log->EntriesFrom(0))
    if (e.text.find("fighter \"Mara\"") != std::string::npos &&
        e.text.find("move \"Spin Kick\": startup: must be from 1 to 60, got 0") !=
            std::string::npos)
      ++named;
  EXPECT_EQ(named, 1);
}

}  // namespace
}  // namespace ringside
