#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/framework/fight/FightConfig.h"
#include "platform/framework/fight/FighterSetup.h"
#include "platform/framework/net/NetLinkShape.h"
#include "platform/framework/net/NetTransport.h"
#include "platform/framework/net/RollbackSession.h"

namespace ringside {

// Two machines fighting one battle over a simulated link, computer players on both sides,
// in one process and without engines: each machine has its confirmed fight and its head,
// its rollback session, its transport and its own computer player reading what it draws.
// Then the confirmed inputs are played again offline, as a replay would. For tests and
// benchmarks of the rollback over links of every shape.
class RollbackDuel {
 public:
  struct Setup {
    FightConfig config;
    FighterSetup player1;
    FighterSetup player2;
    std::uint32_t fightSeed = 1;
    std::uint64_t linkSeed = 1;
    NetLinkShape link;
    std::vector<std::pair<double, double>> outages;  // start (seconds into the battle), length
    RollbackSession::Settings session;
    double timeout = 3;        // silence that ends the connection
    int guestLateFrames = 5;   // the guest's battle starts this many frames after the host's
    double maxSeconds = 1200;  // a battle that has not ended by then stops
  };
  // What one machine saw of the battle it confirmed.
  struct Side {
    bool finished = false;        // its confirmed battle reached its end
    bool connectionLost = false;  // silence for the time-out
    int winner = 0;
    std::uint64_t checksum = 0;  // of its confirmed fight at its end
    std::uint32_t frames = 0;    // confirmed frames
    int alerts = 0;              // confirmed events, each counted once
    int roundEnds = 0;
    int battleEnds = 0;
    RollbackSession::Stats stats;
    NetTransport::Traffic traffic;
    bool desync = false;
    std::vector<std::uint32_t> inputs;  // confirmed inputs, player 1 in the high half
  };
  struct Result {
    Side host;
    Side guest;
    double seconds = 0;         // network time the battle took
    bool replayAgrees = false;  // the offline replay ends with both checksums and counts
    std::uint64_t replayChecksum = 0;
  };

  static Result Run(const Setup& setup);
};

}  // namespace ringside
