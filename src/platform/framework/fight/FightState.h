#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/framework/fight/FightAi.h"
#include "platform/framework/fight/FightRandom.h"
#include "platform/framework/fight/Fighter.h"

namespace ringside {

enum class FightPhase : std::int32_t { Idle, RoundIntro, Fighting, RoundOver, BattleOver, Ended };

// Everything about a battle that a step changes, as one plain value: copying it saves the
// fight, assigning it back restores it, and its bytes are its checksum. What does not change
// during a battle (the configuration, the fighters' names and moves) stays in the loop.
//
// No pointers, no heap, no padding, no floating point: the same inputs from the same state
// give the same bytes on every machine running one version.
struct FightState {
  FightRandom random;
  std::array<Fighter, 2> fighters{};
  std::array<FightAi, 2> ai{};
  std::int32_t step = 0;  // fixed steps since the battle began
  FightPhase phase = FightPhase::Idle;
  std::int32_t round = 0;
  std::int32_t phaseSteps = 0;  // steps left in the intro or after a round end
  std::int32_t roundStepsLeft = 0;
  std::int32_t firstHitter = 0;  // player who landed the round's first hit, 0 none, -1 a trade
  std::int32_t battleWinner = 0;
  std::int32_t outcome = 0;                   // the player the battle is to go to, 0 as fought
  std::array<std::int32_t, 2> skill{-1, -1};  // each computer's difficulty, -1 the battle's
  std::array<std::int32_t, 2> computer{};     // that player is driven by the computer
  std::int32_t automatic = 0;                 // both players driven by the computer
  std::int32_t running = 0;
  std::int32_t paused = 0;
  std::int32_t hitStop = 0;  // steps both fighters stay frozen on a hit

  // The last attack that met the opponent, as the training room shows it: who made it,
  // which move, what it did (1 hit, 2 blocked, 3 parried, 4 thrown), and the frame
  // advantage (steps the attacker could act before the defender) once both can act.
  std::int32_t lastAttacker = 0;
  std::int32_t lastMove = -1;
  std::int32_t lastResult = 0;
  std::int32_t advantage = 0;
  std::int32_t advantageKnown = 0;
  std::array<std::int32_t, 2> freeAt{-1, -1};  // attacker's and defender's first free step
  std::int32_t spare = 0;  // keeps the size a multiple of the random source's alignment
};

static_assert(std::is_trivially_copyable_v<FightState>);
static_assert(std::has_unique_object_representations_v<FightState>,
              "FightState must have no padding and no floating point: its bytes are its checksum");

}  // namespace ringside
