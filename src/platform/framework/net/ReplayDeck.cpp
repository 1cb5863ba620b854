/*
 * Records one battle and plays one back, each independent of the other. A recording goes through
 * Record, Add for each step and Finish, which writes the file and logs the outcome. A playback
 * goes through Play, Next for each step and Ended, which compares the fight's checksum with the
 * recorded one. Both pack a step alike, player 1 in the high half.
 */
#include "platform/framework/net/ReplayDeck.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/framework/net/NumberedFiles.h"

namespace ringside {

namespace {
constexpr int kKept = 50;
}  // namespace

void ReplayDeck::Record(Replay header) {
  header.inputs.clear();
  // A battle's worth of steps, so that recording allocates nothing while it runs.
  header.inputs.reserve(60 * 60 * 10);
  // The move keeps the reserved room, and replaces a recording that was never finished.
  recording_ = std::move(header);
}

void ReplayDeck::Add(const FightInput& p1, const FightInput& p2) {
  if (recording_) recording_->inputs.push_back(std::uint32_t(p1.Pack()) << 16 | p2.Pack());
}

void ReplayDeck::Finish(Engine& engine, const FightLoop& fight, const std::string& dataDir) {
  if (!recording_) return;
  Replay replay = std::move(*recording_);
  // A moved-from optional still holds a value, so without the reset Add would go on recording. It
  // comes before the folder check so that the recording ends either way.
  recording_.reset();
  if (dataDir.empty()) return;
  replay.winner = fight.IsMatchWonBy(fight.fighter(1))   ? 1
                  : fight.IsMatchWonBy(fight.fighter(2)) ? 2
                                                         : 0;
  replay.checksum = fight.Checksum();
  replay.result = fmt::format("{} match: {} against {} in {} steps", replay.mode, replay.fighter1,
                              replay.fighter2, replay.inputs.size());
  const std::string path = NumberedFiles::Next(
      (std::filesystem::path(dataDir) / "replays").string(), replay.mode + ".json", kKept);
  const std::string error = path.empty() ? "no replays folder" : replay.Save(path);
  if (error.empty())
    engine.log().Info("The replay is in " + path);
  else
    engine.log().Warning("The replay could not be saved: " + error);
}

void ReplayDeck::Play(std::shared_ptr<const Replay> replay) {
  playing_ = std::move(replay);
  step_ = 0;
  reported_ = matched_ = false;
}

void ReplayDeck::Next(FightInput& p1, FightInput& p2) {
  // Past the last recorded step both players get a default input and `step_` stays at the number
  // played.
  if (!playing_ || step_ >= playing_->inputs.size()) {
    p1 = p2 = FightInput{};
    return;
  }
  const std::uint32_t both = playing_->inputs[step_++];
  p1 = FightInput::Unpack(static_cast<std::uint16_t>(both >> 16));
  p2 = FightInput::Unpack(static_cast<std::uint16_t>(both & 0xffff));
}

std::optional<std::string> ReplayDeck::Ended(Engine& engine, const FightLoop& fight) {
  if (!playing_ || reported_) return std::nullopt;
  // Set before the comparison, so the line is given and logged once for each Play.
  reported_ = true;
  const std::uint64_t sum = fight.Checksum();
  matched_ = sum == playing_->checksum;
  const std::string line =
      matched_ ? fmt::format("replay: the same fight, {} steps, checksum {:016x}", step_, sum)
               : fmt::format("replay: not the same fight: checksum {:016x}, recorded {:016x}", sum,
                             playing_->checksum);
  if (matched_)
    engine.log().Info(line);
  else
    engine.log().Error(line);
  return line;
}

}  // namespace ringside
