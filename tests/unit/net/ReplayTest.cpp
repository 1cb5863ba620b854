/*
 * Checks that a replay survives the way to JSON and back, that text which is no valid replay is
 * refused with a reason, and that a saved fight plays again to the same end. The first test needs
 * no game: it spoils one good text in one place at a time. The second runs the whole application
 * twice, and the runs are joined only by the replay file that the first leaves in its data folder
 * and the second is given through a setting.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/framework/net/Replay.h"
#include "sim/MenuDriver.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using testing::TempDir;

Replay Sample() {
  Replay r;
  r.mode = "network";
  r.protocol = 1;
  // Needs more bits than a double holds exactly, so a plain JSON number could come back rounded;
  // the text carries it as hexadecimal digits.
  r.contentHash = 0xfedcba9876543210ULL;
  r.seed = 77;
  r.stage = "Harbor Docks";
  r.fighter1 = "Kaito";
  r.fighter2 = "Mara";
  r.computer2 = true;
  // Six steps; the refusal test looks for that count in the text, so a change here must be made
  // there too.
  r.inputs = {0, 0, 0, 2u << 16, 2u << 16 | 16, 0};
  r.winner = 2;
  r.checksum = 0x0123456789abcdefULL;
  r.result = "network match: Mara (player 2) beat Kaito (player 1) 2-0";
  return r;
}

TEST(ReplayTest, ComesBackAsSavedAndRefusesWhatIsNoReplay) {
  const Replay saved = Sample();
  const Replay read = Replay::FromJson(saved.ToJson());
  EXPECT_EQ(read.inputs, saved.inputs);
  EXPECT_EQ(read.contentHash, saved.contentHash);
  EXPECT_EQ(read.checksum, saved.checksum);
  EXPECT_EQ(read.fighter2, "Mara");
  EXPECT_TRUE(read.computer2);
  EXPECT_EQ(read.result, saved.result);

  const std::string good = saved.ToJson();
  // Passes only if FromJson throws a runtime_error whose message contains the given words, so a
  // text refused for another reason fails as well.
  const auto refused = [](const std::string& text, const std::string& why) {
    try {
      Replay::FromJson(text);
      ADD_FAILURE() << "taken: " << why;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
  };
  refused("[1, 2]", "not a JSON object");
  refused(R"({"format": "something else"})", "not a replay");
  std::string other = good;
  // The length is that of the searched text, 12 characters. Should the writer's spacing change,
  // find returns npos and replace throws, so the test cannot pass on an unchanged text.
  other.replace(other.find("\"version\": 1"), 12, "\"version\": 9");
  refused(other, "another version");
  std::string shortRuns = good;
  // Claims seven steps while the inputs still hold six.
  shortRuns.replace(shortRuns.find("\"steps\": 6"), 10, "\"steps\": 7");
  refused(shortRuns, "do not add up");
  std::string badHex = good;
  // Also 16 characters, so the digits are wrong but not their number.
  badHex.replace(badHex.find("fedcba9876543210"), 16, "not hexadecimal!");
  refused(badHex, "hexadecimal");

  TempDir dir;
  EXPECT_THROW(Replay::Load(dir / "missing.json"), std::runtime_error);
}

Settings Shipped() {
  return Settings::LoadFile(std::string(RINGSIDE_SOURCE_DIR) + "/content/settings.json");
}

// A versus battle between two computer players kept as a replay, then played again by a
// game started with that replay: the same fight to its last step.
TEST(ReplayTest, ALocalBattleKeptAsAReplayPlaysAgainTheSame) {
  // Has to outlive the second application too, which reads its replay from this folder.
  TempDir data;
  Settings settings = Shipped();
  settings.Set("framework.saveLocalReplays", true);
  settings.Set("framework.battleRounds", 1);
  settings.Set("framework.battleRoundTime", 10);
  std::string checksum;
  {
    // The inner scope ends the first application and its device before the second starts; only the
    // checksum is carried out, as text.
    Device device;
    Application app(settings, data.str(), device, std::make_shared<Log>());
    app.Start();
    Engine& engine = app.engine();
    ASSERT_TRUE(RunToMainMenu(engine, 60));
    FightFramework& fw = *FightFramework::Instance();
    fw.StartCpuVersusCpu();
    engine.Advance(3);  // the fighter selection shows
    fw.SetPlayer1Name("Kaito");
    fw.SetPlayer2Name("Mara");
    ASSERT_NE(fw.GetPlayer2Character(), nullptr);
    fw.StartBattle(0);
    // The confirmed loop may not exist in the first frames, hence the null check. The bound of
    // 3600 frames keeps a stuck fight from hanging the test, and the assertion after it tells the
    // two endings apart.
    for (int i = 0;
         i < 60 * 60 && !(fw.GetConfirmedFightLoop() && !fw.GetConfirmedFightLoop()->IsRunning());
         ++i)
      engine.Frame();
    ASSERT_TRUE(fw.GetConfirmedFightLoop() && !fw.GetConfirmedFightLoop()->IsRunning());
    checksum = std::to_string(fw.GetConfirmedFightLoop()->Checksum());
    app.Quit();
  }
  std::vector<std::string> replays;
  for (const auto& entry : std::filesystem::directory_iterator(data / "replays"))
    replays.push_back(entry.path().string());
  ASSERT_EQ(replays.size(), 1u);
  const Replay replay = Replay::Load(replays[0]);
  EXPECT_EQ(replay.mode, "versus");
  EXPECT_TRUE(replay.computer1 && replay.computer2);
  EXPECT_EQ(std::to_string(replay.checksum), checksum);

  TempDir again;
  settings.Set("framework.saveLocalReplays", false);
  settings.Set("framework.replay", replays[0]);
  Device device;
  auto log = std::make_shared<Log>();
  Application app(settings, again.str(), device, log);
  app.Start();
  Engine& engine = app.engine();
  // No menu is driven here: the replay setting alone starts the fight. The framework may still be
  // null in early frames.
  for (int i = 0; i < 60 * 60; ++i) {
    engine.Frame();
    const FightFramework* fw = FightFramework::Instance();
    if (fw && fw->GetReplays().Ended()) break;
  }
  const FightFramework* fw = FightFramework::Instance();
  ASSERT_TRUE(fw && fw->GetReplays().Ended());
  // Ended says only that the replay ran out; Matched is the verdict on whether the fight was the
  // same.
  EXPECT_TRUE(fw->GetReplays().Matched());
  bool said = false;
  for (const LogEntry& e : log->EntriesFrom(0))
    said = said || e.text.starts_with("replay: the same fight");
  EXPECT_TRUE(said);
  app.Quit();
}

}  // namespace
}  // namespace ringside
