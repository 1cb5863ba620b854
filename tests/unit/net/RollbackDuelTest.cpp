#include <gtest/gtest.h>

#include "platform/framework/net/RollbackDuel.h"

namespace ringside {
namespace {

// The link table: whole battles between computer players over links of every shape end
// with both machines' confirmed fights equal to an offline replay of the confirmed inputs,
// each event counted once, or, past the time-out, with the connection lost on both sides.
struct LinkRow {
  const char* name;
  NetLinkShape link;
  std::vector<std::pair<double, double>> outages;
  bool lost;
};

RollbackDuel::Setup ShortBattle(std::uint32_t seed) {
  RollbackDuel::Setup s;
  s.config.rounds = 3;
  s.config.roundTime = 20;
  s.config.difficulty = 4;
  s.player1.name = "Mara";
  s.player2.name = "Vex";
  s.player2.walkSpeed = 3.5f;
  s.fightSeed = seed;
  s.linkSeed = seed * 7919u + 1;
  return s;
}

TEST(RollbackDuelTest, LinkTableEndsAsTheOfflineReplayWithoutDesync) {
  const std::vector<LinkRow> rows = {
      {"none", {}, {}, false},
      {"60 ms", {60, 0, 0, 0}, {}, false},
      {"150 ms, 20 ms jitter, 5% loss", {150, 20, 0.05, 0.01}, {}, false},
      {"250 ms, 15% loss", {250, 0, 0.15, 0}, {}, false},
      {"2 s outage", {60, 5, 0.01, 0}, {{6, 2}}, false},
      {"5 s outage", {60, 5, 0.01, 0}, {{6, 5}}, true},
  };
  for (const LinkRow& row : rows) {
    for (std::uint32_t seed : {3u, 11u}) {
      SCOPED_TRACE(std::string(row.name) + ", seed " + std::to_string(seed));
      RollbackDuel::Setup s = ShortBattle(seed);
      s.link = row.link;
      s.outages = row.outages;
      const RollbackDuel::Result r = RollbackDuel::Run(s);
      EXPECT_FALSE(r.host.desync);
      EXPECT_FALSE(r.guest.desync);
      if (row.lost) {
        EXPECT_TRUE(r.host.connectionLost);
        EXPECT_TRUE(r.guest.connectionLost);
        continue;
      }
      EXPECT_FALSE(r.host.connectionLost);
      EXPECT_FALSE(r.guest.connectionLost);
      EXPECT_TRUE(r.host.finished);
      EXPECT_TRUE(r.guest.finished);
      EXPECT_TRUE(r.replayAgrees);
      EXPECT_EQ(r.host.checksum, r.guest.checksum);
      EXPECT_EQ(r.host.battleEnds, 1);
      EXPECT_EQ(r.host.winner, r.guest.winner);
      EXPECT_GT(r.host.stats.checksumsAgreed, 0u);
      EXPECT_LE(r.host.stats.deepestRollback, RollbackSession::kMaxPrediction);
      EXPECT_LE(r.guest.stats.deepestRollback, RollbackSession::kMaxPrediction);
    }
  }
}

}  // namespace
}  // namespace ringside
