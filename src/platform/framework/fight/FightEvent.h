#pragma once

#include <array>
#include <cstdint>

namespace ringside {

// The alerts a fight raises; each has its text in the fight's configuration, except a
// message forced by a test or scenario command.
enum class FightAlert : std::uint8_t { Round, Fight, FirstHit, Combo, Parry, CounterHit, Message };

// The sounds a fight raises. Each has a clip name in the content's fight sounds; the
// listener plays them.
enum class FightSound : std::uint8_t {
  Whiff,       // an attack that starts
  HitLight,    // a light attack connects
  HitHeavy,    // a heavy attack or a special connects
  Block,       // an attack is blocked
  Parry,       // an attack is parried
  Throw,       // a throw lands
  ThrowBreak,  // a throw is broken
  Jump,
  Land,
  KnockDown,  // a fighter hits the floor
  RoundCall,  // the announcer calls the round
  KnockOut,   // the announcer's K.O.
  Count
};

// What one fixed step (or one call of the loop) raised, recorded in order and handed to the
// listener afterwards. `player` is the fighter it concerns (1 or 2; 0 for none): the winner
// of a round or the battle, the attacker of a hit, the fighter whose life changed, the
// fighter an alert is for.
struct FightEvent {
  enum class Kind : std::uint8_t {
    BattleBegin,
    RoundBegin,  // value: the round
    Alert,       // alert; value: the combo count; round: the round it was raised in
    RoundEnd,
    TimeOver,
    BattleEnd,
    LifeChanged,
    Hit,    // value: the damage dealt
    Sound,  // sound
  };
  Kind kind = Kind::Sound;
  std::uint8_t player = 0;
  FightAlert alert = FightAlert::Message;
  FightSound sound = FightSound::Whiff;
  std::int32_t value = 0;
  std::int32_t round = 0;
};

// The events of one step, in room made once: recording allocates nothing. A step raises a
// few; past kCapacity the newest are dropped and counted.
class FightEventList {
 public:
  static constexpr int kCapacity = 64;

  void Push(const FightEvent& event) {
    if (count_ == kCapacity) {
      ++dropped_;
      return;
    }
    events_[static_cast<std::size_t>(count_++)] = event;
  }
  void Clear() { count_ = 0; }

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const FightEvent& operator[](int i) const { return events_[static_cast<std::size_t>(i)]; }
  const FightEvent* begin() const { return events_.data(); }
  const FightEvent* end() const { return events_.data() + count_; }
  // Events dropped for want of room since the loop was made.
  int dropped() const { return dropped_; }

 private:
  std::array<FightEvent, kCapacity> events_{};
  int count_ = 0;
  int dropped_ = 0;
};

}  // namespace ringside
