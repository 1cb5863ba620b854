/*
 * Steps computer-driven fighters through a FightLoop and compares what comes out: the lines a
 * listener hears and the checksum after a step. A fight saved midway is played to its end, then
 * again from the saved value in the same loop and in a fresh one, and the endings must match.
 * Further tests flip bytes of the state to see the checksum move, separate stepping from delivery,
 * and pack pad inputs to bits and back. A transcript keeps growing, so it is cleared or replaced
 * wherever only later events should count.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/framework/fight/FightLoop.h"

namespace ringside {
namespace {

// Every input a pad can give packs into 16 bits and back unchanged.
TEST(FightInputPack, EveryInputRoundTripsAndTheFreeBitsStayZero) {
  int seen = 0;
  for (int h = -1; h <= 1; ++h)
    for (int v = -1; v <= 1; ++v)
      for (int buttons = 0; buttons < 64; ++buttons) {
        FightInput in;
        in.horizontal = h;
        in.vertical = v;
        // The six low bits of the counter each drive one button, nonzero meaning pressed: 37 = 32
        // + 4 + 1 gives grab, light kick and light punch.
        in.lightPunch = buttons & 1;
        in.heavyPunch = buttons & 2;
        in.lightKick = buttons & 4;
        in.heavyKick = buttons & 8;
        in.block = buttons & 16;
        in.grab = buttons & 32;
        const std::uint16_t bits = in.Pack();
        EXPECT_EQ(bits & ~FightInput::kUsed, 0);
        EXPECT_EQ(FightInput::Unpack(bits), in) << bits;
        ++seen;
      }
  // 3 horizontal times 3 vertical times 64 button sets is 576, so a loop bound narrowed by mistake
  // fails here.
  EXPECT_EQ(seen, 9 * 64);
  // Left with right (never packed) reads as neither; free bits are ignored.
  const FightInput odd =
      FightInput::Unpack(FightInput::kLeft | FightInput::kRight | FightInput::kUp | 0xfc00);
  EXPECT_EQ(odd.horizontal, 0);
  EXPECT_EQ(odd.vertical, 1);
  EXPECT_FALSE(odd.AnyAttack());
}

// Everything delivered, one line each, to compare two runs.
class Transcript : public FightEvents {
 public:
  std::vector<std::string> lines;
  void OnBattleBegin(const Fighter&, const Fighter&) override { lines.push_back("begin"); }
  void OnRoundBegin(int round) override { lines.push_back("round " + std::to_string(round)); }
  void OnTimeOver() override { lines.push_back("timeover"); }
  void OnHit(const Fighter& attacker, const Fighter&, int damage) override {
    lines.push_back("hit " + std::to_string(attacker.player) + " " + std::to_string(damage));
  }
  // An alert for no fighter in particular is written as player 0, which keeps it apart from
  // players 1 and 2.
  void OnAlert(const std::string& message, const Fighter* who) override {
    lines.push_back("alert " + std::to_string(who ? who->player : 0) + " " + message);
  }
  void OnRoundEnd(const Fighter& winner, const Fighter&) override {
    lines.push_back("roundend " + std::to_string(winner.player));
  }
  void OnBattleEnd(const Fighter& winner, const Fighter&) override {
    lines.push_back("end " + std::to_string(winner.player));
  }
  void OnLifeChanged(const Fighter& f) override {
    lines.push_back("life " + std::to_string(f.player) + " " + std::to_string(f.life));
  }
  // The fighter and the last argument are not written down, so two runs compare equal here even if
  // only those differ.
  void OnSound(FightSound sound, const Fighter*, int) override {
    lines.push_back("sound " + std::to_string(static_cast<int>(sound)));
  }
};

FighterSetup Named(std::string name) {
  FighterSetup s;
  s.name = std::move(name);
  return s;
}

// Both sides by the computer: the inputs given are ignored, so a run is its seed.
struct Played {
  std::vector<std::string> lines;
  std::vector<std::uint64_t> checksums;
};

// The limit is 72,000 steps and keeps a fight that never ends from hanging the test; callers check
// IsRunning afterwards. The transcript has to be the loop's listener, and its lines are copied
// whole, including those from before the call.
Played PlayOn(FightLoop& loop, Transcript& transcript, int limit = 60 * 60 * 20) {
  Played run;
  for (int i = 0; i < limit && loop.IsRunning(); ++i) {
    loop.FixedStep({}, {});
    run.checksums.push_back(loop.Checksum());
  }
  run.lines = transcript.lines;
  return run;
}

TEST(FightState, AFightRestoredMidWayEndsExactlyAsTheOriginal) {
  FightConfig config;
  for (std::uint32_t seed : {3u, 11u, 29u}) {
    Transcript original;
    FightLoop loop(config, seed);
    loop.SetListener(&original);
    loop.Begin(Named("A"), Named("B"));
    loop.SetAuto(true);
    // The save has to fall inside the fight, after random choices have been made, so that a
    // restore has something to bring back.
    for (int i = 0; i < 700; ++i) loop.FixedStep({}, {});
    const FightState saved = loop.Save();
    const std::uint64_t savedSum = loop.Checksum();
    // Keeps only the lines after the save point, as the replays start there.
    original.lines.clear();
    const Played first = PlayOn(loop, original);
    ASSERT_FALSE(loop.IsRunning()) << seed;

    // The same loop, taken back; and a fresh loop given only the saved value.
    Transcript again;
    loop.SetListener(&again);
    // The loop has finished its fight by now, so Restore must also make it run again; otherwise
    // PlayOn returns at once with nothing.
    loop.Restore(saved);
    EXPECT_EQ(loop.Checksum(), savedSum);
    const Played second = PlayOn(loop, again);
    EXPECT_EQ(second.lines, first.lines) << seed;
    EXPECT_EQ(second.checksums, first.checksums) << seed;

    Transcript other;
    // Another seed, and no SetAuto: beyond the config and the names, whatever shapes the rest of
    // the fight must arrive with the saved value.
    FightLoop elsewhere(config, 999);
    elsewhere.SetListener(&other);
    elsewhere.Begin(Named("A"), Named("B"));
    other.lines.clear();
    // Shows that the fresh loop really starts elsewhere, so a later match can only come from
    // Restore.
    EXPECT_NE(elsewhere.Checksum(), savedSum);
    elsewhere.Restore(saved);
    const Played third = PlayOn(elsewhere, other);
    // Names the first differing line, which is easier to read than two long lists. It stops at the
    // shorter list; a difference in length is left to the comparison below.
    for (std::size_t k = 0; k < std::min(third.lines.size(), first.lines.size()); ++k)
      if (third.lines[k] != first.lines[k]) {
        ADD_FAILURE() << "line " << k << ": " << third.lines[k] << " vs " << first.lines[k];
        break;
      }
    EXPECT_EQ(third.lines, first.lines) << seed;
    EXPECT_EQ(third.checksums, first.checksums) << seed;
  }
}

// Flips the lowest bit of one byte at a time over the whole sizeof, padding included. A field
// added to FightState but left out of the checksum fails here with its byte number.
TEST(FightState, TheChecksumFollowsEveryByteOfTheState) {
  FightLoop loop(FightConfig{}, 5);
  loop.Begin(Named("A"), Named("B"));
  const FightState base = loop.Save();
  const std::uint64_t sum = FightLoop::ChecksumOf(base);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&base);
  for (std::size_t i = 0; i < sizeof base; ++i) {
    FightState changed = base;
    reinterpret_cast<unsigned char*>(&changed)[i] = static_cast<unsigned char>(bytes[i] ^ 1);
    EXPECT_NE(FightLoop::ChecksumOf(changed), sum) << "byte " << i;
  }
}

TEST(FightState, AStepRecordsItsEventsAndOnlyDeliveryHandsThemOver) {
  Transcript heard;
  FightConfig config;
  config.roundIntroTime = 0;
  FightLoop loop(config, 1);
  loop.SetListener(&heard);
  loop.Begin(Named("A"), Named("B"));
  loop.SetAuto(true);
  // Drops what Begin itself delivered, so the empty list checked later speaks for the steps alone.
  heard.lines.clear();
  // Re-simulated steps: state moves on, nothing reaches the listener.
  int recorded = 0;
  for (int i = 0; i < 600; ++i) {
    loop.Step({}, {});
    recorded += loop.events().size();
  }
  EXPECT_GT(recorded, 0);
  EXPECT_TRUE(heard.lines.empty());
  // A step delivered hands over exactly what it recorded, then the list is empty.
  int delivered = 0;
  // A step may record nothing, and comparing 0 with 0 would prove nothing, so this goes on until
  // one has events. Each callback of Transcript adds one line, which lets lines be counted against
  // events.
  while (delivered == 0 && loop.IsRunning()) {
    loop.Step({}, {});
    delivered = loop.events().size();
    loop.DeliverEvents();
  }
  EXPECT_EQ(static_cast<int>(heard.lines.size()), delivered);
  EXPECT_TRUE(loop.events().empty());
  EXPECT_EQ(loop.events().dropped(), 0);
}

}  // namespace
}  // namespace ringside
