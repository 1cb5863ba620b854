#pragma once

#include <string>

#include "platform/framework/fight/FightEvent.h"
#include "platform/framework/fight/Fighter.h"

namespace ringside {

// What the fight loop tells its listener (the battle HUD, through the framework). The loop
// records what a step raises and calls these hooks when its events are delivered, after the
// step: the fighters then read as the step left them. Every hook does nothing by default.
class FightEvents {
 public:
  virtual ~FightEvents() = default;
  virtual void OnBattleBegin(const Fighter& /*p1*/, const Fighter& /*p2*/) {}
  virtual void OnRoundBegin(int /*round*/) {}
  // who is null for a main alert. Placeholders are already filled.
  virtual void OnAlert(const std::string& /*message*/, const Fighter* /*who*/) {}
  // The winner's roundsWon already counts this round.
  virtual void OnRoundEnd(const Fighter& /*winner*/, const Fighter& /*loser*/) {}
  virtual void OnTimeOver() {}
  virtual void OnBattleEnd(const Fighter& /*winner*/, const Fighter& /*loser*/) {}
  virtual void OnLifeChanged(const Fighter& /*fighter*/) {}
  virtual void OnHit(const Fighter& /*attacker*/, const Fighter& /*target*/, int /*damage*/) {}
  // A sound cue raised in `round`; `who` is the fighter it comes from, null for the
  // announcer.
  virtual void OnSound(FightSound /*sound*/, const Fighter* /*who*/, int /*round*/) {}
};

}  // namespace ringside
